/*
 * Runs a scene's behaviours through raw-pointer lists, one for each frame hook and one for pending
 * starts. Enabling a behaviour appends it and records its index; disabling blanks that slot, and
 * compaction closes the holes once no walk is running, so hooks may switch behaviours on or off
 * mid-walk. Destroy only queues a weak handle with a due time, which RunDestroys later carries out
 * through DestroyImmediate.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

Scene::Scene() : root_(Node::CreateDetached("<root>")) {
  root_->scene_ = this;
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
  unloading_ = true;
  // Roots go last first, like a stack unwinding; each with its full exit hooks.
  while (!root_->children_.empty()) DestroyImmediate(*root_->children_.back());
  pendingDestroys_.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

void Scene::Destroy(Node& node, float delay) {
  if (delay <= 0.0f) {
    // Only a request without delay sets the flag. After Destroy(n, 5) a plain Destroy(n) is
    // therefore still queued and wins; the five-second entry later finds its Ref empty and is
    // skipped.
    if (node.destroyPending_) return;
    node.destroyPending_ = true;
  }
  pendingDestroys_.push_back({Ref<Object>(&node), true, static_cast<double>(Time::time) + std::max(delay, 0.0f)});
}

void Scene::Destroy(Component& component, float delay) {
  pendingDestroys_.push_back(
      {Ref<Object>(&component), false, static_cast<double>(Time::time) + std::max(delay, 0.0f)});
}

// Children go before their parent's own behaviours. Sizes are read again at each turn because a
// hook may append. A behaviour that never woke gets no OnDestroy, but its routines still stop.
void Scene::CallOnDestroy(Node& node) {
  for (std::size_t i = 0; i < node.children_.size(); ++i) CallOnDestroy(*node.children_[i]);
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(node.components_[i].get());
    if (!b) continue;
    b->StopAllRoutines();
    if (b->awoken_) b->OnDestroy();
  }
}

void Scene::DestroyImmediate(Node& node) {
  if (&node == root_.get()) return;
  // ExitActive and CallOnDestroy run hooks that may destroy this very node, so the handle is
  // checked after each; going on would touch freed memory.
  Ref<Node> self(&node);
  node.destroyPending_ = true;
  if (node.activeInHierarchy_) node.ExitActive();
  if (!self) return;
  CallOnDestroy(node);
  if (!self) return;
  // Hooks of the dying tree may have enabled parts of it again; no list may keep them.
  ForgetTree(node);
  std::unique_ptr<Node> owned = node.DetachFromParent();
  owned.reset();
}

void Scene::ForgetTree(Node& node) {
  for (auto& c : node.components_) {
    LeaveComponent(*c);
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->enableNotified_ = false;
      UnregisterEnabled(*b);
    }
  }
  for (auto& child : node.children_) ForgetTree(*child);
}

void Scene::DestroyImmediate(Component& component) {
  Node& node = component.node();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    b->StopAllRoutines();
    if (b->enableNotified_) {
      b->enableNotified_ = false;
      UnregisterEnabled(*b);
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    // OnDisable or OnDestroy may have enabled it again; an entry left in a list would dangle once
    // the component is erased.
    UnregisterEnabled(*b);
  }
  auto& comps = node.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != comps.end()) {
    if (node.scene_ == this) LeaveComponent(component);
    comps.erase(it);
    Node::componentsVersion_.fetch_add(1, std::memory_order_relaxed);
  }
}

namespace {
constexpr uint8_t LIST_BITS[3] = {HOOK_UPDATE, HOOK_FIXED_UPDATE, HOOK_LATE_UPDATE};

// Room in a list for `members` behaviours, with a margin for ones switched off and on again
// within a frame (their old entries wait for the list's next compaction).
std::size_t RoomFor(std::size_t members) { return members + members / 4 + 16; }
}  // namespace

void Scene::JoinComponent(Component& c) {
  if (dynamic_cast<Behaviour*>(&c)) {
    for (int k = 0; k < LIST_COUNT; ++k) {
      if (k != LIST_START && !(c.HookBits() & LIST_BITS[k])) continue;
      auto& list = lists_[static_cast<std::size_t>(k)];
      // Nine members ask for 9 + 2 + 16 = 27 slots. If the capacity is 27, a tenth asks for 28 and
      // the list doubles to 54 rather than growing at every join.
      const std::size_t room = RoomFor(++members_[static_cast<std::size_t>(k)]);
      if (list.capacity() < room) list.reserve(std::max(room, 2 * list.capacity()));
    }
  }
  c.PrepareForPlay();
}

void Scene::LeaveComponent(Component& c) {
  if (!dynamic_cast<Behaviour*>(&c)) return;
  for (int k = 0; k < LIST_COUNT; ++k) {
    if (k != LIST_START && !(c.HookBits() & LIST_BITS[k])) continue;
    std::size_t& n = members_[static_cast<std::size_t>(k)];
    if (n > 0) --n;
  }
}

void Scene::RegisterEnabled(Behaviour& b) {
  const auto& bits = LIST_BITS;
  for (int k = 0; k < 3; ++k) {
    if ((b.HookBits() & bits[k]) && b.listIndex_[k] < 0) {
      b.listIndex_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(&b);
    }
  }
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    b.listIndex_[LIST_START] = static_cast<int>(lists_[LIST_START].size());
    lists_[LIST_START].push_back(&b);
  }
}

void Scene::UnregisterEnabled(Behaviour& b) {
  for (int k = 0; k < LIST_COUNT; ++k) {
    int& idx = b.listIndex_[k];
    if (idx < 0) continue;
    // Erasing here would shift later entries, spoiling their stored indexes and making a running
    // walk skip one.
    lists_[k][static_cast<std::size_t>(idx)] = nullptr;
    idx = -1;
    listDirty_[k] = true;
  }
  b.startQueued_ = false;
}

// Slides live entries down in place, keeping their order: in [first, null, second] the last one's
// index drops from 2 to 1. During a walk the dirty flag stays set for a later call.
void Scene::Compact(ListId list) {
  if (dispatchDepth_ > 0 || !listDirty_[list]) return;
  auto& v = lists_[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[out] = v[i];
    v[out]->listIndex_[list] = static_cast<int>(out);
    ++out;
  }
  v.resize(out);
  listDirty_[list] = false;
}

template <class Fn>
void Scene::Dispatch(ListId list, Fn&& fn) {
  Compact(list);
  ++dispatchDepth_;
  // Behaviours enabled during the walk are appended and wait for the next frame.
  for (std::size_t i = 0, n = lists_[list].size(); i < n; ++i) {
    Behaviour* b = lists_[list][i];
    // The slot may have been blanked by an earlier hook, or hold a behaviour enabled since
    // RunStart, which gets no frame hook before its Start.
    if (b && b->started_) fn(*b);
  }
  --dispatchDepth_;
  for (int k = 0; k < LIST_COUNT; ++k) Compact(static_cast<ListId>(k));
}

void Scene::RunStart() {
  ++dispatchDepth_;
  auto& q = lists_[LIST_START];
  // Behaviours enabled by a Start are started in the same pass.
  for (std::size_t i = 0; i < q.size(); ++i) {
    Behaviour* b = q[i];
    if (!b) continue;
    // The slot is given up before Start runs, so a Start that disables its own behaviour finds no
    // index here to blank.
    q[i] = nullptr;
    b->listIndex_[LIST_START] = -1;
    b->startQueued_ = false;
    if (b->enableNotified_ && !b->started_) {
      b->started_ = true;
      b->Start();
    }
  }
  q.clear();
  --dispatchDepth_;
  for (int k = 0; k < LIST_COUNT; ++k) Compact(static_cast<ListId>(k));
}

void Scene::RunFixedUpdate() {
  Dispatch(LIST_FIXED, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdate() {
  Dispatch(LIST_UPDATE, [](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdate() {
  Dispatch(LIST_LATE, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::RunDestroys() {
  // Destroys requested by OnDestroy hooks join this pass when they are due.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
    // Copied, since a hook may queue another destroy and reallocate the vector. Entries not yet
    // due move to the front: at time 3, due times 5, 2 and 3 leave only the 5, in slot 0.
    PendingDestroy p = pendingDestroys_[i];
    if (p.dueTime > static_cast<double>(Time::time)) {
      pendingDestroys_[kept++] = p;
      continue;
    }
    Object* o = p.target.Get();
    if (!o) continue;
    if (p.isNode) {
      DestroyImmediate(*static_cast<Node*>(o));
    } else {
      DestroyImmediate(*static_cast<Component*>(o));
    }
  }
  pendingDestroys_.resize(kept);
}

// Parents come before their children, and an inactive node cuts off its whole subtree.
void Scene::CollectBehaviours(Node& node, std::vector<Ref<Behaviour>>& out) {
  if (!node.activeInHierarchy_) return;
  for (auto& c : node.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enableNotified_) out.emplace_back(b);
  }
  for (auto& child : node.children_) CollectBehaviours(*child, out);
}

void Scene::BroadcastApplicationPause(bool paused) {
  // Targets are gathered first so that hooks may change the tree. One destroyed by an earlier hook
  // is skipped; one merely disabled is still called.
  std::vector<Ref<Behaviour>> targets;
  CollectBehaviours(*root_, targets);
  for (auto& t : targets) {
    if (t) t->OnApplicationPause(paused);
  }
}

void Scene::BroadcastApplicationFocus(bool focused) {
  std::vector<Ref<Behaviour>> targets;
  CollectBehaviours(*root_, targets);
  for (auto& t : targets) {
    if (t) t->OnApplicationFocus(focused);
  }
}

// Callers may pass null; the request is then dropped.
void Destroy(Node* node, float delay) {
  if (!node) return;
  if (Scene* s = node->GetScene()) s->Destroy(*node, delay);
}

void Destroy(Component* component, float delay) {
  if (!component) return;
  if (Scene* s = component->node().GetScene()) s->Destroy(*component, delay);
}
