#pragma once
// The sound card through SDL's audio device: stereo float frames pulled on SDL's audio
// thread. SDL_AUDIODRIVER picks the driver ("dummy" runs without a card).
#include <cstdint>

#include "engine/audio/AudioDevice.h"

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(int sampleRate = 48000) : wantedRate_(sampleRate) {}
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Start(VoiceMixer& mixer, std::string& error) override;
  void Lock() override;
  void Unlock() override;
  std::string_view Name() const override { return "sdl"; }

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);
  int wantedRate_;
  uint32_t device_ = 0;  // SDL's device id; 0 when closed
  bool subsystemStarted_ = false;
  VoiceMixer* mixer_ = nullptr;
};
