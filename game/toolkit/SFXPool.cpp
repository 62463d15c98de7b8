/*
 * Keeps finished sound objects for reuse in one list shared by all scenes, while each scene has
 * its own inactive holder node for them. Park and Preload fill the list and Take empties it,
 * choosing only objects of the asking scene. An instance's `parked` flag must agree with its place
 * in the list, because its OnDisable hook relies on it.
 */
#include "game/toolkit/SFXPool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/toolkit/SFXInstance.h"

namespace Toolkit {

namespace {

std::vector<Ref<SFXInstance>> parked;
std::vector<Ref<Node>> holders;  // one per scene that parked a sound

// Holders destroyed with their scene are dropped first, so the search below only follows live
// references. A scene without a holder gets one, inactive so that whatever hangs under it sleeps.
Node* HolderOf(Scene& scene) {
  std::erase_if(holders, [](const Ref<Node>& h) { return !h; });
  for (const Ref<Node>& h : holders) {
    if (h->GetScene() == &scene) return h.Get();
  }
  Node* holder = scene.CreateNode("SFX pool");
  holder->SetActive(false);
  holders.emplace_back(holder);
  return holder;
}

}  // namespace

SFXInstance* SFXPool::Take(Scene& scene, Node* parent, const AudioClip* clip, const AudioMixerGroup* group) {
  std::erase_if(parked, [](const Ref<SFXInstance>& p) { return !p || !p->Source(); });
  auto found = parked.end();
  // The scene's first object is the fallback, and one with the same clip ends the search. With
  // clips A and B parked, asking for B takes the second and asking for C takes the first.
  for (auto it = parked.begin(); it != parked.end(); ++it) {
    if ((*it)->node().GetScene() != &scene) continue;
    if (found == parked.end()) found = it;
    if ((*it)->Source()->Clip() == clip) {
      found = it;
      break;
    }
  }
  if (found == parked.end()) return nullptr;
  SFXInstance* instance = found->Get();
  parked.erase(found);
  AudioSource* source = instance->Source();
  // A fresh source's settings: whoever played it last may have changed its pitch or volume.
  source->SetClip(nullptr);  // so that waking it does not play the last sound
  source->SetOutputAudioMixerGroup(group);
  source->SetVolume(1.0f);
  source->SetPitch(1.0f);
  source->SetPanStereo(0.0f);
  source->SetLoop(false);
  source->SetMute(false);
  // Cleared before the node wakes, so that from now on disabling it destroys it as usual.
  instance->parked = false;
  Node& node = instance->node();
  node.SetParent(parent, false);
  node.transform.SetLocalPosition({});
  node.SetActive(true);
  // The clip is set after waking, so the sound is started by SFX::Play and not by the activation.
  source->SetClip(clip);
  return instance;
}

SFXInstance* SFXPool::Make(Scene& scene, Node* parent) {
  // Room for the "SFX_<clip>" names it will take.
  std::string name;
  // Assigning the short "SFX" keeps the reserved buffer, and the move hands it on.
  name.reserve(48);
  name = "SFX";
  Node* n = scene.CreateNode(std::move(name), parent);
  auto* source = n->AddComponent<AudioSource>();
  source->SetSpatialBlend(0.0f);
  source->SetPlayOnAwake(true);
  auto* instance = n->AddComponent<SFXInstance>();
  instance->autoDestroyOnEnd = true;
  // This flag makes SFXInstance::Update park the object instead of destroying it.
  instance->reusable = true;
  // Set directly, since Awake may not have run yet: Preload makes these under an inactive holder.
  instance->audioSource = source;
  return instance;
}

void SFXPool::Preload(Scene& scene, int count) {
  const auto wanted = static_cast<std::size_t>(std::max(count, 0));
  Node* holder = HolderOf(scene);
  holder->ReserveChildren(wanted);
  parked.reserve(parked.size() + wanted);
  // Objects already parked for this scene count towards the goal: with 5 parked and 32 wanted, 27
  // are made.
  int have = 0;
  for (const Ref<SFXInstance>& p : parked) have += p && p->node().GetScene() == &scene ? 1 : 0;
  for (; have < count; ++have) {
    SFXInstance* instance = Make(scene, holder);
    // Parked asleep: its hooks run when it is first taken, as a made one's would.
    instance->parked = true;
    parked.emplace_back(instance);
  }
}

void SFXPool::Park(SFXInstance& instance) {
  Scene* scene = instance.node().GetScene();
  if (!scene || instance.parked) return;
  // Must come before SetActive, whose OnDisable hook would otherwise destroy the node. It also
  // makes a second Park of the same instance do nothing.
  instance.parked = true;
  instance.node().SetActive(false);
  instance.node().SetParent(HolderOf(*scene), false);
  parked.emplace_back(&instance);
}

// Destroyed objects stay in the list until the next Take, so only live references are counted.
int SFXPool::ParkedCount() {
  return static_cast<int>(std::count_if(parked.begin(), parked.end(), [](const Ref<SFXInstance>& p) { return bool(p); }));
}

}  // namespace Toolkit
