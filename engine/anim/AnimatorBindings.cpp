/*
 * Turns clip tracks into writes on nodes and components. Bind resolves each track once to a slot
 * index, so Evaluate works by index and looks up no names or paths. Evaluate samples one or two
 * clips into a_ and b_, blends them and passes each result to Write. These buffers are sized by
 * Bind and indexed like slots_, so Bind has to run before Evaluate and again whenever the clip
 * list changes.
 */
#include "engine/anim/AnimatorBindings.h"

#include <cmath>

#include "engine/anim/AnimHash.h"
#include "engine/core/Log.h"

namespace {
// "." and "" both mean the root, so they are made equal here; otherwise two tracks on the root
// could get separate slots for one property.
std::string_view NormalisePath(std::string_view p) { return p == "." ? std::string_view() : p; }

// A curve without keys means that component is not animated: a position track with keys only in y
// keeps x and z at their rest values.
float CurveOr(const AnimationCurve& c, float t, float fallback) { return c.Keys().empty() ? fallback : c.Evaluate(t); }

// Takes the first component that implements the interface. The owner is returned too, because the
// slot watches the component's lifetime through it.
AnimatedPropertyTarget* FindTarget(Node& node, Component*& owner) {
  for (const auto& c : node.Components()) {
    if (auto* t = dynamic_cast<AnimatedPropertyTarget*>(c.get())) {
      owner = c.get();
      return t;
    }
  }
  owner = nullptr;
  return nullptr;
}
}  // namespace

void AnimatorBindings::Reserve(const std::vector<const AnimationClip*>& clips) {
  std::size_t tracks = 0;
  for (const AnimationClip* clip : clips) tracks += clip ? clip->tracks.size() : 0;
  // A slot per track at most: tracks of several clips on one property share theirs.
  slots_.reserve(tracks);
  // previous_ needs the same room as slots_, since Bind swaps them and fills the buffer that was
  // previous_.
  previous_.reserve(tracks);
  trackSlots_.reserve(tracks);
  a_.reserve(tracks);
  b_.reserve(tracks);
  clips_.reserve(clips.size());
}

void AnimatorBindings::Bind(Node& root, const std::vector<const AnimationClip*>& clips) {
  // Swapped, not moved: both lists keep their room for the next bind.
  previous_.swap(slots_);
  slots_.clear();
  clips_.clear();
  trackSlots_.clear();
  for (const AnimationClip* clip : clips) {
    // The current size is where this clip's tracks will start: clips with 3 and 2 tracks start at
    // 0 and 3. A null clip adds no tracks but keeps its entry, so indices still match the caller's
    // list.
    clips_.push_back({clip, trackSlots_.size()});
    if (clip) {
      for (const ClipTrack& track : clip->tracks) trackSlots_.push_back(FindOrAddSlot(root, track));
    }
  }
  // Properties no longer animated by anything go back to rest once.
  for (auto& old : previous_) {
    bool kept = false;
    // Names are compared by content, as the same property may be named by strings in different
    // clips.
    for (const auto& s : slots_) kept = kept || (s.path == old.path && s.property == old.property && *s.name == *old.name);
    if (!kept && old.node) Write(old, old.rest);
  }
  previous_.clear();
  a_.assign(slots_.size(), Value{});
  b_.assign(slots_.size(), Value{});
}

// Answers the slot that the track drives, shared with earlier tracks on the same property, or -1
// when the node or target is missing. Bind stores the -1 as well, which keeps trackSlots_ in step
// with the tracks.
int AnimatorBindings::FindOrAddSlot(Node& root, const ClipTrack& track) {
  const std::string_view path = NormalisePath(track.path);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    if (s.path == path && s.property == track.property && *s.name == track.name) return static_cast<int>(i);
  }
  Node* node = path.empty() ? &root : root.Find(path);
  if (!node) {
    Log::Warning(&root, "Animator of {}: no node \"{}\" for a track of its clips", root.Name(), path);
    return -1;
  }
  Slot s;
  s.node = node;
  s.property = track.property;
  s.name = &track.name;
  s.nameId = AnimHash(track.name);
  s.path = path;
  if (track.property == TrackProperty::FLOAT || track.property == TrackProperty::COLOR) {
    Component* owner = nullptr;
    s.target = FindTarget(*node, owner);
    if (!s.target) {
      Log::Warning(&root, "Animator of {}: node \"{}\" has no animatable property \"{}\"", root.Name(), path, track.name);
      return -1;
    }
    s.targetComponent = owner;
  }
  bool reused = false;
  // A property bound before may hold an animated value now, so reading it again would turn a pose
  // into the rest value. The match is by path, so a node replaced at the same path inherits the
  // old rest.
  for (const auto& old : previous_) {
    if (old.path == path && old.property == track.property && *old.name == track.name) {
      s.rest = old.rest;
      s.restEuler = old.restEuler;
      reused = true;
      break;
    }
  }
  if (!reused) {
    s.rest = ReadCurrent(s);
    // Rotation curves are Euler angles per axis, so an axis without keys needs a rest angle, which
    // the quaternion in rest cannot supply directly.
    if (track.property == TrackProperty::ROTATION) s.restEuler = node->transform.LocalEulerAngles();
  }
  slots_.push_back(s);
  return static_cast<int>(slots_.size() - 1);
}

// FLOAT and COLOR use slot.target unchecked, so the target has to be set before this is called.
AnimatorBindings::Value AnimatorBindings::ReadCurrent(const Slot& slot) {
  Value v;
  Node* n = slot.node.Get();
  if (!n) return v;
  switch (slot.property) {
    case TrackProperty::POSITION: {
      Vector3 p = n->transform.LocalPosition();
      v = {{p.x, p.y, p.z, 0}};
      break;
    }
    case TrackProperty::ROTATION: {
      Quaternion q = n->transform.LocalRotation();
      v = {{q.x, q.y, q.z, q.w}};
      break;
    }
    case TrackProperty::SCALE: {
      Vector3 s = n->transform.LocalScale();
      v = {{s.x, s.y, s.z, 0}};
      break;
    }
    case TrackProperty::ACTIVE:
      v.v[0] = n->ActiveSelf() ? 1.0f : 0.0f;
      break;
    case TrackProperty::FLOAT:
      v.v[0] = slot.target->GetAnimatedFloat(*slot.name, slot.nameId);
      break;
    case TrackProperty::COLOR: {
      Color c = slot.target->GetAnimatedColor(*slot.name, slot.nameId);
      v = {{c.r, c.g, c.b, c.a}};
      break;
    }
  }
  return v;
}

AnimatorBindings::Value AnimatorBindings::SampleTrack(const ClipTrack& tr, const Slot& slot, float t) {
  const float* r = slot.rest.v;
  switch (tr.property) {
    case TrackProperty::POSITION:
    case TrackProperty::SCALE:
      return {{CurveOr(tr.x, t, r[0]), CurveOr(tr.y, t, r[1]), CurveOr(tr.z, t, r[2]), 0}};
    case TrackProperty::ROTATION: {
      Quaternion q = Quaternion::Euler(CurveOr(tr.x, t, slot.restEuler.x), CurveOr(tr.y, t, slot.restEuler.y),
                                       CurveOr(tr.z, t, slot.restEuler.z));
      return {{q.x, q.y, q.z, q.w}};
    }
    case TrackProperty::ACTIVE:
    case TrackProperty::FLOAT:
      return {{tr.value.Evaluate(t), 0, 0, 0}};
    case TrackProperty::COLOR:
      return {{CurveOr(tr.r, t, r[0]), CurveOr(tr.g, t, r[1]), CurveOr(tr.b, t, r[2]), CurveOr(tr.a, t, r[3])}};
  }
  return {};
}

void AnimatorBindings::Sample(int binding, float t, std::vector<Value>& out) const {
  // Starting from rest covers slots this clip has no track for, as well as a binding of -1 or a
  // null clip. If two tracks of a clip share a slot, the later one wins.
  for (std::size_t i = 0; i < slots_.size(); ++i) out[i] = slots_[i].rest;
  if (binding < 0) return;
  const ClipBinding& b = clips_[static_cast<std::size_t>(binding)];
  if (!b.clip) return;
  // Tracks are read through the clip each time: its track list is fixed once loaded.
  const std::size_t n = b.clip->tracks.size();
  for (std::size_t k = 0; k < n; ++k) {
    const int s = trackSlots_[b.firstTrack + k];
    if (s >= 0) out[static_cast<std::size_t>(s)] = SampleTrack(b.clip->tracks[k], slots_[static_cast<std::size_t>(s)], t);
  }
}

void AnimatorBindings::Evaluate(int a, float ta, int b, float tb, float w) {
  Sample(a, ta, a_);
  // With b at -1 the pose is a's alone, whatever w is; a valid b whose clip is null blends toward
  // rest instead.
  const bool blend = b >= 0 && w > 0.0f;
  if (blend) Sample(b, tb, b_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    Value v = a_[i];
    if (blend) {
      const Value& o = b_[i];
      if (s.property == TrackProperty::ACTIVE) {
        // On and off cannot be mixed, so the switch comes halfway through the fade.
        if (w >= 0.5f) v = o;
      } else if (s.property == TrackProperty::ROTATION) {
        // Shortest way round, then normalised lerp: cheap and close to a slerp over a fade.
        float dot = v.v[0] * o.v[0] + v.v[1] * o.v[1] + v.v[2] * o.v[2] + v.v[3] * o.v[3];
        // q and -q are the same rotation. A negative dot means the two lie on opposite sides, so o
        // is negated before mixing.
        float sign = dot < 0.0f ? -1.0f : 1.0f;
        for (int k = 0; k < 4; ++k) v.v[k] = v.v[k] * (1.0f - w) + o.v[k] * sign * w;
      } else {
        // Per component: from 2 to 6 at w = 0.25 gives 3.
        for (int k = 0; k < 4; ++k) v.v[k] += (o.v[k] - v.v[k]) * w;
      }
    }
    Write(s, v);
  }
}

// Does nothing once the node is gone. Transforms and the active flag are set only when they differ
// from the current value, so a still pose causes no setter calls.
void AnimatorBindings::Write(Slot& s, const Value& v) {
  Node* n = s.node.Get();
  if (!n) return;
  switch (s.property) {
    case TrackProperty::POSITION: {
      Vector3 p{v.v[0], v.v[1], v.v[2]};
      if (!(n->transform.LocalPosition() == p)) n->transform.SetLocalPosition(p);
      break;
    }
    case TrackProperty::ROTATION: {
      Quaternion q{v.v[0], v.v[1], v.v[2], v.v[3]};
      // Normalised before the comparison, because a blended quaternion comes in shorter than unit
      // length.
      q = q.Normalized();
      if (!(n->transform.LocalRotation() == q)) n->transform.SetLocalRotation(q);
      break;
    }
    case TrackProperty::SCALE: {
      Vector3 sc{v.v[0], v.v[1], v.v[2]};
      if (!(n->transform.LocalScale() == sc)) n->transform.SetLocalScale(sc);
      break;
    }
    case TrackProperty::ACTIVE: {
      const bool on = v.v[0] > 0.5f;
      if (n->ActiveSelf() != on) n->SetActive(on);
      break;
    }
    case TrackProperty::FLOAT:
      // target is a raw pointer that dangles once its component is destroyed, so the Ref is tested
      // first.
      if (s.targetComponent) s.target->SetAnimatedFloat(*s.name, s.nameId, v.v[0]);
      break;
    case TrackProperty::COLOR:
      if (s.targetComponent) s.target->SetAnimatedColor(*s.name, s.nameId, Color{v.v[0], v.v[1], v.v[2], v.v[3]});
      break;
  }
}
