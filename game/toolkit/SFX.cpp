/*
 * Turns a sound record into a playing sound object. A custom template is copied through
 * PoolsManager; a bare clip takes a parked object from SFXPool, or a new one when none is parked.
 * Both paths then share the same steps for position, clip, group, name and start.
 */
#include "game/toolkit/SFX.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/SFXPool.h"

namespace Toolkit {

namespace {

// "SFX_<clip>"; a reused sound object of the same clip keeps the name it has.
void SetSoundName(Node& node, const AudioClip* clip) {
  const std::string_view clipName = clip ? std::string_view(clip->Name()) : std::string_view("noclip");
  const std::string& name = node.Name();
  // The name is compared in pieces, so a match builds no string; 4 is the length of "SFX_".
  if (name.size() == 4 + clipName.size() && name.starts_with("SFX_") && name.ends_with(clipName)) return;
  // The buffer keeps its capacity between calls, so spelling a name rarely allocates.
  thread_local std::string spelled;
  spelled.assign("SFX_").append(clipName);
  node.SetName(spelled);
}

}  // namespace

SFXInstance* SFX::Play(Node* parent) const {
  if (!IsSet()) return nullptr;
  SFXInstance* instance = nullptr;
  if (SFXInstance* prefab = customPrefab.Get()) {
    instance = PoolsManager::InstantiatePrefab(*prefab, parent, {}, {0, 0, 0, 0}, true);
  } else {
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : Scene::Current();
    if (!scene) return nullptr;
    instance = SFXPool::Take(*scene, parent, clip, group);
    if (!instance) instance = SFXPool::Make(*scene, parent);
  }
  if (!instance) return nullptr;
  instance->transform().SetLocalPosition({});
  AudioSource* source = instance->Source();
  if (!source) return instance;
  // An unset clip or group leaves what the template's source already has.
  if (clip) source->SetClip(clip);
  if (group) source->SetOutputAudioMixerGroup(group);
  SetSoundName(instance->node(), source->Clip());
  // An inactive or disabled source is not started here, yet the instance is still returned.
  if (source->IsActiveAndEnabled()) source->Play();
  return instance;
}

void SFX::ReserveRoomIn(Node& parent, float every) const {
  if (!IsSet()) return;
  const AudioClip* played = clip ? clip : (customPrefab && customPrefab->Source() ? customPrefab->Source()->Clip() : nullptr);
  std::size_t overlapping = 1;
  // A clip of 2.5 seconds played every second overlaps itself up to 3 times, so the result is
  // rounded up.
  if (played && every > 0.0f) overlapping = static_cast<std::size_t>(std::ceil(played->Length() / every));
  parent.ReserveChildren(std::max<std::size_t>(overlapping, 1));
}

}  // namespace Toolkit
