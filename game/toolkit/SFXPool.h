#pragma once
// Sound objects made from a clip (SFX::Play without a template) whose sound has ended,
// parked inactive under one holder node at the scene's root and handed out again, so a
// sound played in play costs no new node, source or instance. Main thread only.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

class Node;
class Scene;

namespace Toolkit {

class SFXInstance;

class SFXPool {
 public:
  // A parked sound object of `scene`, moved under `parent` (the scene root when null) and
  // active again, its source back to a fresh one's settings with `clip` and `group`; one
  // that played `clip` before is preferred. Null when none is parked.
  static SFXInstance* Take(Scene& scene, Node* parent, const AudioClip* clip, const AudioMixerGroup* group);
  // A new sound object under `parent` (the scene root when null), as SFX::Play makes one
  // when none is parked.
  static SFXInstance* Make(Scene& scene, Node* parent);
  // Makes and parks sound objects until `count` of the scene's are parked, with room to
  // park that many, so that sounds played in play make none.
  static void Preload(Scene& scene, int count);
  // Deactivates the instance's node and parks it under the scene's holder.
  static void Park(SFXInstance& instance);
  // Sound objects parked now, over every scene.
  static int ParkedCount();
};

}  // namespace Toolkit
