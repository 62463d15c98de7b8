/*
 * Holds a group's live fader value and works out its gain along the parent chain. Moving a fader
 * refreshes the gains of all groups, because children depend on it too.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"

AudioMixerGroup::~AudioMixerGroup() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->ForgetGroup(*this);
}

void AudioMixerGroup::SetVolumeDb(float db) const {
  currentDb_ = db;
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshGroupGains();
}

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.0f;
  int depth = 0;
  // The depth cap stops a designer's parent cycle from hanging the game.
  for (const AudioMixerGroup* g = this; g && depth < 32; g = g->parent, ++depth) {
    // Gains multiply, so one parent at gain 0 silences everything below it.
    gain *= Decibels::ToLinear(g->currentDb_);
  }
  return gain;
}
