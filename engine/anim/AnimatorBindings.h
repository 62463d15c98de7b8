#pragma once
// The properties an animator drives: one slot per (node, property) that any clip of its
// controller animates, with the value the node had when bound (its rest value). Each
// evaluation writes every slot: properties the playing clips do not animate go back to
// rest, and a cross-fade blends two clips slot by slot. Evaluating allocates nothing, and
// binding nothing once Reserve made room for the clips.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedPropertyTarget.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class AnimatorBindings {
 public:
  // Binds `clips` (one per state; null entries allowed) under `root`. Slots bound before keep
  // their rest values, so rebinding after a clip override does not take animated values as rest.
  void Bind(Node& root, const std::vector<const AnimationClip*>& clips);
  // Room to bind `clips` without allocating: an animator woken in play binds then.
  void Reserve(const std::vector<const AnimationClip*>& clips);

  // Writes the pose of clip `a` at time ta blended toward clip `b` at tb by weight w (0: a only).
  // `a` and `b` are indices into the clips given to Bind; -1 is the rest pose.
  void Evaluate(int a, float ta, int b, float tb, float w);
  std::size_t SlotCount() const { return slots_.size(); }

 private:
  struct Value {
    float v[4] = {0, 0, 0, 0};
  };
  // Names and paths are the clip tracks' own: clips are assets and outlive the animator.
  struct Slot {
    Ref<Node> node;
    TrackProperty property = TrackProperty::POSITION;
    const std::string* name = nullptr;
    int nameId = 0;
    Ref<Component> targetComponent;  // FLOAT and COLOR
    AnimatedPropertyTarget* target = nullptr;  // valid while targetComponent lives
    std::string_view path;
    Value rest;
    Vector3 restEuler;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::size_t firstTrack = 0;  // its tracks' slots in trackSlots_, one per track
  };

  int FindOrAddSlot(Node& root, const ClipTrack& track);
  void Sample(int binding, float t, std::vector<Value>& out) const;
  static Value SampleTrack(const ClipTrack& track, const Slot& slot, float t);
  void Write(Slot& slot, const Value& v);
  static Value ReadCurrent(const Slot& slot);

  std::vector<Slot> slots_;
  std::vector<Slot> previous_;  // the slots of the last bind, during a bind
  std::vector<ClipBinding> clips_;
  std::vector<int> trackSlots_;  // per track of each clip, -1 when its node is missing
  std::vector<Value> a_, b_;
};
