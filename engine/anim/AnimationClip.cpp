/*
 * Works out the length of a clip, keeps its events in time order and checks designer data on load.
 * Validate checks the tracks first, then measures the events against Length(), and sorts them last
 * so that errors still name an event by its place in the data. AddEvent keeps the same order for
 * events added at run time, and the walk over passed events relies on it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/data/LoadContext.h"

namespace {
// Takes the time of the last key, which is the latest one as long as the keys are in time order. A
// curve without keys counts as 0.
float LastKey(const AnimationCurve& c) { return c.Keys().empty() ? 0.0f : c.Keys().back().time; }
std::string PropertyName(TrackProperty p) {
  for (const auto& [value, name] : EnumTraits<TrackProperty>::entries) {
    if (value == p) return std::string(name);
  }
  return "?";
}
}  // namespace

float ClipTrack::LastKeyTime() const {
  float t = 0.0f;
  for (const AnimationCurve* c : {&x, &y, &z, &r, &g, &b, &a, &value}) t = std::max(t, LastKey(*c));
  return t;
}

// A positive length is used as it stands, even when keys lie beyond it. With length 0, keys up to
// 1.0 and an event at 1.2 give 1.2; a clip with neither gives 0.001.
float AnimationClip::Length() const {
  float len = length;
  if (len <= 0.0f) {
    for (const auto& t : tracks) len = std::max(len, t.LastKeyTime());
    for (const auto& e : events_) len = std::max(len, e.time);
  }
  return std::max(len, 0.001f);
}

void AnimationClip::AddEvent(AnimationEvent e) const {
  // upper_bound places a new event after those of equal time, so events at the same moment fire in
  // the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

void AnimationClip::Validate(LoadContext& ctx) {
  {
    LoadContext::Scope tracksScope(ctx, "tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      ValidateTrack(tracks[i], ctx);
    }
  }
  const float len = Length();
  {
    LoadContext::Scope eventsScope(ctx, "events");
    for (std::size_t i = 0; i < events_.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      if (events_[i].functionName.empty()) {
        LoadContext::Scope f(ctx, "functionName");
        ctx.Error("expected the name of the operation to call, got none");
      }
      // The small tolerance accepts an event at the very end despite float rounding. When the
      // length is derived, late events extend it, so the upper bound only rejects events against
      // an explicit length.
      if (events_[i].time < 0.0f || events_[i].time > len + 1e-6f) {
        LoadContext::Scope f(ctx, "time");
        ctx.Error("expected a time from 0 to the clip's length " + std::to_string(len) + ", got " +
                  std::to_string(events_[i].time));
      }
    }
  }
  // Designer data may list events in any order; passes walk them in time order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
}

void AnimationClip::ValidateTrack(const ClipTrack& t, LoadContext& ctx) {
  const bool named = t.property == TrackProperty::FLOAT || t.property == TrackProperty::COLOR;
  if (named && t.name.empty()) {
    LoadContext::Scope n(ctx, "name");
    ctx.Error("expected the name of the animated property, got none");
  }
  if (!named && !t.name.empty()) {
    LoadContext::Scope n(ctx, "name");
    ctx.Error("expected no name: only \"float\" and \"color\" tracks animate named properties");
  }
  // The curves fall into three groups, and a track must have keys in the group of its property and
  // in no other. A rotation track with keys in "x" and "value" is therefore rejected, and so is a
  // track without keys.
  const bool hasVector = !t.x.Keys().empty() || !t.y.Keys().empty() || !t.z.Keys().empty();
  const bool hasColor = !t.r.Keys().empty() || !t.g.Keys().empty() || !t.b.Keys().empty() || !t.a.Keys().empty();
  const bool hasValue = !t.value.Keys().empty();
  bool matches = false;
  const char* wanted = "";
  if (t.IsTransform()) {
    matches = hasVector && !hasColor && !hasValue;
    wanted = "keys in \"x\", \"y\" or \"z\" only";
  } else if (t.property == TrackProperty::COLOR) {
    matches = hasColor && !hasVector && !hasValue;
    wanted = "keys in \"r\", \"g\", \"b\" or \"a\" only";
  } else {
    matches = hasValue && !hasVector && !hasColor;
    wanted = "keys in \"value\" only";
  }
  if (!matches) ctx.Error(std::string("expected ") + wanted + " for a \"" + PropertyName(t.property) + "\" track");
}
