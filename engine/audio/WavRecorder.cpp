/*
 * Streams the mixer's output to disk as 16-bit stereo. Open writes a header for zero frames to
 * reserve its 44 bytes, OnMixed converts and appends each block while counting frames, and Close
 * goes back to write the header with the real sizes. A write error does not stop the recording: it
 * is remembered in failed_ and reported by Close.
 */
#include "engine/audio/WavRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

void PutU32(unsigned char* at, uint32_t v) {
  // Lowest byte first, as WAV requires, whatever the byte order of the machine.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

// The canonical 44-byte header of 16-bit stereo PCM.
std::array<unsigned char, 44> Header(int sampleRate, int64_t frames) {
  std::array<unsigned char, 44> h{};
  // A stereo frame takes 4 bytes. The cap leaves room for the 36 added below, so a very long
  // recording cannot wrap the 32-bit size fields.
  const auto dataBytes = static_cast<uint32_t>(std::min<int64_t>(frames * 4, UINT32_MAX - 36));
  std::memcpy(h.data(), "RIFF", 4);
  PutU32(h.data() + 4, 36 + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  PutU32(h.data() + 16, 16);
  PutU16(h.data() + 20, 1);  // PCM
  PutU16(h.data() + 22, 2);
  PutU32(h.data() + 24, static_cast<uint32_t>(sampleRate));
  PutU32(h.data() + 28, static_cast<uint32_t>(sampleRate) * 4);
  PutU16(h.data() + 32, 4);
  PutU16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  PutU32(h.data() + 40, dataBytes);
  return h;
}

}  // namespace

WavRecorder::~WavRecorder() { Close(); }

bool WavRecorder::Open(const std::string& path, int sampleRate, std::string& error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = path + ": cannot create: " + std::strerror(errno);
    return false;
  }
  sampleRate_ = sampleRate;
  frames_ = 0;
  peak_ = 0.0f;
  const auto h = Header(sampleRate, 0);
  failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
  return true;
}

void WavRecorder::OnMixed(const float* frames, int count) {
  if (!file_) return;
  while (count > 0) {
    // Larger blocks go through the fixed buffer in pieces: 2500 frames are written as 1024, 1024
    // and 452.
    const int n = std::min(count, BUFFER_FRAMES);
    for (int i = 0; i < 2 * n; ++i) {
      const float s = std::clamp(frames[i], -1.0f, 1.0f);
      peak_ = std::max(peak_, std::fabs(s));
      buffer_[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    if (std::fwrite(buffer_.data(), sizeof(int16_t), static_cast<std::size_t>(2 * n), file_) !=
        static_cast<std::size_t>(2 * n)) {
      failed_ = true;
    }
    frames_ += n;
    frames += 2 * n;
    count -= n;
  }
}

bool WavRecorder::Close() {
  // A repeated Close, such as the destructor's, touches no file and gives the earlier outcome
  // again.
  if (!file_) return !failed_;
  const auto h = Header(sampleRate_, frames_);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
