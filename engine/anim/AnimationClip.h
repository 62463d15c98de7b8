#pragma once
// A keyframed clip (designer data, assets/anim/clips/<Name>.json): tracks on nodes below
// the animator and events at times of the pass.
//
//   { "$type": "AnimationClip", "length": 1.0, "loop": true,
//     "tracks": [ { "path": "Body/ArmL", "property": "rotation", "x": [[0, -30], [0.5, 30], [1, -30]] } ],
//     "events": [ { "time": 1.0, "functionName": "AttackDone", "stringParameter": "Attack" } ] }
//
// Clips are shared by every animator that plays them. Their events are run-time data: a
// behaviour may rewrite them (footsteps place their events on the walk clip), which every
// user of the clip then sees.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ClipTrack.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class AnimationClip final : public Asset {
 public:
  float length = 0.0f;  // seconds; 0 takes the latest key or event time
  bool loop = false;    // for the instanced player; state machine states have their own flag
  std::vector<ClipTrack> tracks;

  // Seconds of one pass, never below 1/1000 so that normalised time stays finite.
  float Length() const;
  const std::vector<AnimationEvent>& Events() const { return events_; }
  // Run-time edits of the shared event list, kept in time order.
  void ClearEvents() const { events_.clear(); }
  void AddEvent(AnimationEvent e) const;

  // Calls fn(event index) for every event passed while the unwrapped clip time goes from
  // `from` to `to`, in time order: an event at time e fires for each pass p with
  // from < p * Length() + e <= to (also at `from` itself when includeFrom). A non-looping
  // clip has one pass; times may run backwards (to < from), mirrored.
  template <class Fn>
  void ForEachEventPassed(double from, double to, bool includeFrom, bool looping, Fn&& fn) const;

  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<AnimationClip>& r) {
    r.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events_);
  }

 private:
  static void ValidateTrack(const ClipTrack& track, LoadContext& ctx);
  mutable std::vector<AnimationEvent> events_;
};

template <class Fn>
void AnimationClip::ForEachEventPassed(double from, double to, bool includeFrom, bool looping, Fn&& fn) const {
  if (events_.empty() || (from == to && !includeFrom)) return;
  const bool forward = to >= from;
  const auto inWindow = [&](double t) {
    if (forward) return (t > from || (includeFrom && t == from)) && t <= to;
    return (t < from || (includeFrom && t == from)) && t >= to;
  };
  const double len = looping ? Length() : 0.0;
  double first = 0.0, last = 0.0;
  if (looping) {
    first = std::floor(std::min(from, to) / len);
    last = std::floor(std::max(from, to) / len);
    // Beyond this many passes in one step the frame is a glitch, not play worth replaying.
    if (last - first > 1000.0) first = last - 1000.0;
  }
  if (forward) {
    for (double p = first; p <= last; p += 1.0) {
      for (std::size_t i = 0; i < events_.size(); ++i) {
        if (inWindow(p * len + events_[i].time)) fn(i);
      }
    }
  } else {
    for (double p = last; p >= first; p -= 1.0) {
      for (std::size_t i = events_.size(); i-- > 0;) {
        if (inWindow(p * len + events_[i].time)) fn(i);
      }
    }
  }
}

