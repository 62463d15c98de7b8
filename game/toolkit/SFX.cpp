#include "game/toolkit/SFX.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/toolkit/PoolsManager.h"

namespace Toolkit {

SFXInstance* SFX::Play(Node* parent) const {
  if (!IsSet()) return nullptr;
  SFXInstance* instance = nullptr;
  if (SFXInstance* prefab = customPrefab.Get()) {
    instance = PoolsManager::InstantiatePrefab(*prefab, parent, {}, {0, 0, 0, 0}, true);
  } else {
    Scene* scene = parent && parent->GetScene() ? parent->GetScene() : Scene::Current();
    if (!scene) return nullptr;
    Node* n = scene->CreateNode("SFX", parent);
    auto* source = n->AddComponent<AudioSource>();
    source->SetSpatialBlend(0.0f);
    source->SetPlayOnAwake(true);
    instance = n->AddComponent<SFXInstance>();
    instance->autoDestroyOnEnd = true;
    instance->audioSource = source;
  }
  if (!instance) return nullptr;
  instance->transform().SetLocalPosition({});
  AudioSource* source = instance->Source();
  if (!source) return instance;
  if (clip) source->SetClip(clip);
  if (group) source->SetOutputAudioMixerGroup(group);
  instance->node().SetName(source->Clip() ? "SFX_" + source->Clip()->Name() : std::string("SFX_noclip"));
  if (source->IsActiveAndEnabled()) source->Play();
  return instance;
}

}  // namespace Toolkit
