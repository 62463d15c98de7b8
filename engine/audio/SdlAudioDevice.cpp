/*
 * Opens SDL's default output and lets its callback have the mixer fill each buffer. Start stores
 * the mixer before opening the device, because the callback reads it.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/VoiceMixer.h"

// Closing the device ends the callback, which uses this object. The subsystem has its own flag
// because Start can fail after starting it, with device_ still 0.
SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Start(VoiceMixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  subsystemStarted_ = true;
  mixer_ = &mixer;
  SDL_AudioSpec want{};
  want.freq = wantedRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms at 48 kHz: short enough for effects, long enough not to starve
  want.callback = [](void* user, Uint8* stream, int bytes) { Callback(user, stream, bytes); };
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the rate may differ from the request; SDL converts the rest, so the callback can count on
  // stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = std::string("cannot open the audio device: ") + SDL_GetError();
    return false;
  }
  // The device opens paused, so the rate is set before the first callback can run.
  mixer.SetSampleRate(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
  // SDL holds the device lock while it calls us, so the mixer is ours here.
  auto* self = static_cast<SdlAudioDevice*>(user);
  // A stereo float frame is 8 bytes: 8192 bytes are 1024 frames.
  self->mixer_->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
