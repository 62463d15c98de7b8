#pragma once
// A one-shot sound as designer data, embedded in the behaviour or definition that plays it:
//   "attackSfx": { "clip": "audio/BlowerWhoosh", "group": "audio/SFX" }
//   "cheerSfx":  { "customPrefab": "@templates/sfx/Cheer" }   (a template with an SFXInstance)
// Playing it makes a short-lived sound object that removes itself when the sound ends.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/toolkit/SFXInstance.h"

class Node;

namespace Toolkit {

struct SFX {
  Ref<SFXInstance> customPrefab;         // optional template of the sound object
  const AudioClip* clip = nullptr;       // optional; replaces the template's clip when set
  const AudioMixerGroup* group = nullptr;  // optional; unset leaves the sound outside the effects switch

  bool IsSet() const { return customPrefab || clip; }
  // The sound object, under `parent` at its origin (the scene root when null), playing;
  // none when the record has neither template nor clip.
  SFXInstance* Play(Node* parent) const;
  // Room under `parent` for the sound objects of plays `every` seconds apart (0: one at a
  // time), as many as the clip's length overlaps, so that playing there allocates nothing.
  void ReserveRoomIn(Node& parent, float every = 0.0f) const;

  static void Reflect(Reflector<SFX>& r) {
    r.Field("customPrefab", &SFX::customPrefab).Field("clip", &SFX::clip).Field("group", &SFX::group);
  }
};

}  // namespace Toolkit
