/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. ParseWav walks the chunks in file
 * order, checks the format chunk, skips chunks it does not know and finishes at the first data
 * chunk, which must come after the format. The result is built in a local and moved to the caller
 * only on success, so a failed parse leaves `out` as it was. ReadWavFile loads the whole file into
 * memory first and puts the path before any error.
 */
#include "engine/audio/WavReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

uint32_t U32(std::string_view b, std::size_t at) {
  // Going through unsigned char stops a byte such as 0xFF from being sign-extended over the higher
  // bytes.
  auto u = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}
uint16_t U16(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(b[at + i])); };
  return static_cast<uint16_t>(u(0) | (u(1) << 8));
}

}  // namespace

bool ParseWav(std::string_view b, PcmData& out, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  int bits = 0;
  PcmData pcm;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint32_t size = U32(b, at + 4);
    std::size_t body = at + 8;
    // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, whereas
    // body + size could where size_t is 32 bits.
    if (size > b.size() - body) {
      error = "chunk \"" + std::string(id) + "\" runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16) {
        error = "format chunk too short";
        return false;
      }
      uint16_t format = U16(b, body);
      pcm.channels = U16(b, body + 2);
      pcm.sampleRate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      // 0xFFFE (extensible) carries plain PCM when its sub-format says so; we accept it for 16 bits.
      if (format != 1 && format != 0xFFFE) {
        error = "only PCM is supported, got format " + std::to_string(format);
        return false;
      }
      if (bits != 16) {
        error = "only 16-bit samples are supported, got " + std::to_string(bits) + "-bit";
        return false;
      }
      if (pcm.channels != 1 && pcm.channels != 2) {
        error = "only mono or stereo is supported, got " + std::to_string(pcm.channels) + " channels";
        return false;
      }
      // A rate too large for int turns negative in the cast above and is refused here as well.
      if (pcm.sampleRate < 1000 || pcm.sampleRate > 384000) {
        error = "implausible sample rate " + std::to_string(pcm.sampleRate);
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return false;
      }
      std::size_t frameBytes = 2u * static_cast<std::size_t>(pcm.channels);
      // A trailing partial frame is dropped: 10 bytes of stereo give 2 frames, and the last 2
      // bytes are ignored.
      std::size_t frames = size / frameBytes;
      pcm.samples.resize(frames * static_cast<std::size_t>(pcm.channels));
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = static_cast<int16_t>(U16(b, body + 2 * i));
      }
      out = std::move(pcm);
      return true;
    }
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

bool ReadWavFile(const std::string& path, PcmData& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string why;
  // The temporary string lives until the call returns, which is long enough for the view ParseWav
  // reads; the samples are copied out.
  if (!ParseWav(ss.str(), out, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}
