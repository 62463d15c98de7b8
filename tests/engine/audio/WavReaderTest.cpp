/*
 * Builds WAV files byte by byte in memory and feeds them to the parser, then loads one from disk
 * as a clip. Wav writes the header and chunks from its arguments, so a test can ask for a valid
 * file or for an unsupported layout. Refused input is checked by its exact error text.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "tests/support/TempDir.h"

namespace {

// WAV numbers are little-endian, low byte first: 44100 is 0xAC44 and is written as 44 AC 00 00.
void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

std::string Wav(int channels, int rate, int bits, const std::vector<int16_t>& samples, bool extraChunk = false) {
  std::string fmt;
  // Format tag 1 is uncompressed PCM.
  Put16(fmt, 1);
  Put16(fmt, static_cast<uint16_t>(channels));
  Put32(fmt, static_cast<uint32_t>(rate));
  // Bytes per second; 22050 Hz stereo at 16 bits gives 88200.
  Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
  Put16(fmt, static_cast<uint16_t>(bits));
  std::string data;
  for (int16_t s : samples) Put16(data, static_cast<uint16_t>(s));
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  if (extraChunk) {  // odd-sized chunk: readers must skip its pad byte
    body += "LIST";
    // The size counts the three data bytes and leaves out the pad byte that follows.
    Put32(body, 3);
    body += "abc";
    body.push_back('\0');
  }
  body += "data";
  Put32(body, static_cast<uint32_t>(data.size()));
  body += data;
  std::string out = "RIFF";
  // The RIFF size excludes its own eight bytes of tag and length.
  Put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

}  // namespace

TEST(WavReader, ReadsMonoAndStereoSixteenBitPcm) {
  std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 7};
  PcmData pcm;
  std::string error;
  ASSERT_TRUE(ParseWav(Wav(2, 22050, 16, samples, true), pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.sampleRate, 22050);
  EXPECT_EQ(pcm.samples, samples);

  TempDir dir;
  {
    // The inner block closes the stream, so the file is complete before LoadWav opens it.
    std::ofstream f(dir.File("coin.wav"), std::ios::binary);
    f << Wav(1, 44100, 16, samples);
  }
  auto clip = AudioClip::LoadWav(dir.File("coin.wav"), error);
  ASSERT_TRUE(clip) << error;
  // The clip is named after the file, without folder or extension.
  EXPECT_EQ(clip->Name(), "coin");
  EXPECT_EQ(clip->Frames(), 6u);
  EXPECT_EQ(clip->Channels(), 1);
}

TEST(WavReader, RefusesWhatItCannotPlayWithAReason) {
  // The data chunk begins at byte 36 and holds 8 bytes. Cutting the last 4 leaves a header that
  // promises too much; keeping the first 36 leaves no data chunk at all.
  std::string good = Wav(1, 44100, 16, {1, 2, 3, 4});
  struct Case {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"hello", "not a RIFF/WAVE file"},
      {Wav(1, 44100, 8, {}), "only 16-bit samples are supported, got 8-bit"},
      {Wav(3, 44100, 16, {}), "only mono or stereo is supported, got 3 channels"},
      {good.substr(0, good.size() - 4), "chunk \"data\" runs past the end of the file"},
      {good.substr(0, 36), "no data chunk"},
  };
  for (const Case& c : cases) {
    PcmData pcm;
    std::string error;
    EXPECT_FALSE(ParseWav(c.bytes, pcm, error));
    EXPECT_EQ(error, c.why);
  }
  std::string error;
  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/x.wav", error));
  EXPECT_NE(error.find("/nonexistent/x.wav: cannot open"), std::string::npos) << error;
}
