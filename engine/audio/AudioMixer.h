#pragma once
// A set of groups with exposed volume parameters, addressed by name:
//   { "$type": "AudioMixer", "groups": ["audio/Master", "audio/Music", "audio/SFX"] }
// Main thread only. Parameters set here reach the sound at the next mixed buffer.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class AudioMixer final : public Asset {
 public:
  std::vector<const AudioMixerGroup*> groups;

  // Sets the exposed parameter in dB (0 = unity, <= -80 = silent). False, with nothing
  // changed, when no group exposes that name.
  bool SetFloat(std::string_view parameter, float db) const;
  bool GetFloat(std::string_view parameter, float& db) const;
  // Back to the group's designed value.
  bool ClearFloat(std::string_view parameter) const;
  const AudioMixerGroup* FindGroupByParameter(std::string_view parameter) const;
  const AudioMixerGroup* FindGroup(std::string_view name) const;

  static void Reflect(Reflector<AudioMixer>& r) { r.Field("groups", &AudioMixer::groups); }
};
