#pragma once
// One animated property of a clip: a node below the animator by path, and curves over
// clip time. A curve left empty keeps that component at the node's rest value.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/AnimationCurve.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"

enum class TrackProperty { POSITION, ROTATION, SCALE, ACTIVE, FLOAT, COLOR };

template <>
struct EnumTraits<TrackProperty> {
  static constexpr std::array<std::pair<TrackProperty, std::string_view>, 6> entries{{
      {TrackProperty::POSITION, "position"},
      {TrackProperty::ROTATION, "rotation"},
      {TrackProperty::SCALE, "scale"},
      {TrackProperty::ACTIVE, "active"},
      {TrackProperty::FLOAT, "float"},
      {TrackProperty::COLOR, "color"},
  }};
};

struct ClipTrack {
  std::string path;  // "" is the animator's own node; "Body/ArmL" a node below it
  TrackProperty property = TrackProperty::POSITION;
  std::string name;  // FLOAT and COLOR: the property of the node's AnimatedPropertyTarget
  AnimationCurve x, y, z;     // POSITION, SCALE, ROTATION (Euler degrees)
  AnimationCurve r, g, b, a;  // COLOR
  AnimationCurve value;       // FLOAT, ACTIVE (above 0.5 is active)

  bool IsTransform() const {
    return property == TrackProperty::POSITION || property == TrackProperty::ROTATION ||
           property == TrackProperty::SCALE;
  }
  // The latest key time of its curves.
  float LastKeyTime() const;

  static void Reflect(Reflector<ClipTrack>& r) {
    r.Field("path", &ClipTrack::path)
        .Field("property", &ClipTrack::property)
        .Field("name", &ClipTrack::name)
        .Field("x", &ClipTrack::x)
        .Field("y", &ClipTrack::y)
        .Field("z", &ClipTrack::z)
        .Field("r", &ClipTrack::r)
        .Field("g", &ClipTrack::g)
        .Field("b", &ClipTrack::b)
        .Field("a", &ClipTrack::a)
        .Field("value", &ClipTrack::value);
  }
};
