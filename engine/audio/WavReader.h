#pragma once
// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PcmData {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // interleaved
};

// Parses the bytes of a WAV file. On failure answers false with the reason in `error`.
bool ParseWav(std::string_view bytes, PcmData& out, std::string& error);
// Reads and parses a file; the error names the file.
bool ReadWavFile(const std::string& path, PcmData& out, std::string& error);
