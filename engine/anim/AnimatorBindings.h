#pragma once
// The properties an animator drives: one slot per (node, property) that any clip of its
// controller animates, with the value the node had when bound (its rest value). Each
// evaluation writes every slot: properties the playing clips do not animate go back to
// rest, and a cross-fade blends two clips slot by slot. Binding allocates; evaluating
// does not.
#include <cstdint>
#include <string>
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

  // Writes the pose of clip `a` at time ta blended toward clip `b` at tb by weight w (0: a only).
  // `a` and `b` are indices into the clips given to Bind; -1 is the rest pose.
  void Evaluate(int a, float ta, int b, float tb, float w);
  std::size_t SlotCount() const { return slots_.size(); }

 private:
  struct Value {
    float v[4] = {0, 0, 0, 0};
  };
  struct Slot {
    Ref<Node> node;
    TrackProperty property = TrackProperty::POSITION;
    std::string name;
    int nameId = 0;
    Ref<Component> targetComponent;  // FLOAT and COLOR
    AnimatedPropertyTarget* target = nullptr;  // valid while targetComponent lives
    std::string path;
    Value rest;
    Vector3 restEuler;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> trackSlots;  // per track, -1 when its node is missing
  };

  int FindOrAddSlot(Node& root, const ClipTrack& track, const std::vector<Slot>& previous);
  void Sample(int binding, float t, std::vector<Value>& out) const;
  static Value SampleTrack(const ClipTrack& track, const Slot& slot, float t);
  void Write(Slot& slot, const Value& v);
  static Value ReadCurrent(const Slot& slot);

  std::vector<Slot> slots_;
  std::vector<ClipBinding> clips_;
  std::vector<Value> a_, b_;
};
