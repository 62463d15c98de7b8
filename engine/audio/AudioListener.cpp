/*
 * Counts the enabled listeners and holds one master volume for all of them, and has the audio
 * system refresh its master gain after a change to either. Each listener's counted_ flag keeps a
 * repeated enable, or a destroy after a disable, from counting twice.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace {
void Refresh() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshMasterGain();
}
}  // namespace

AudioListener::~AudioListener() {
  if (counted_) {
    --activeCount_;
    Refresh();
  }
}

void AudioListener::OnEnable() {
  if (counted_) return;
  counted_ = true;
  ++activeCount_;
  Refresh();
}

void AudioListener::OnDisable() {
  if (!counted_) return;
  counted_ = false;
  --activeCount_;
  Refresh();
}

void AudioListener::SetVolume(float volume) {
  volume_ = std::max(0.0f, volume);
  Refresh();
}
