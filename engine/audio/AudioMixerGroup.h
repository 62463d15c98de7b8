#pragma once
// One channel strip of a mixer: sources route to a group, groups chain to a parent
// (null for the master). The group's volume is in dB and may be exposed under a
// parameter name, through which the mixer sets it at run time.
//   { "$type": "AudioMixerGroup", "parent": "audio/Master", "volumeParameter": "SFXVolume" }
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class AudioMixerGroup final : public Asset {
 public:
  ~AudioMixerGroup() override;

  const AudioMixerGroup* parent = nullptr;
  std::string volumeParameter;  // empty: not exposed
  float volumeDb = 0.0f;        // the fader's designed value

  // Live value of the fader (main thread). A loaded asset is the mixer itself, so its
  // faders move at run time like a desk's; SetVolumeDb is const for that reason.
  float CurrentVolumeDb() const { return currentDb_; }
  void SetVolumeDb(float db) const;
  // Product of the linear gains of this group and its parents.
  float EffectiveGain() const;

  void OnLoaded() override { currentDb_ = volumeDb; }

  static void Reflect(Reflector<AudioMixerGroup>& r) {
    r.Field("parent", &AudioMixerGroup::parent)
        .Field("volumeParameter", &AudioMixerGroup::volumeParameter)
        .Field("volumeDb", &AudioMixerGroup::volumeDb);
  }

 private:
  mutable float currentDb_ = 0.0f;
};
