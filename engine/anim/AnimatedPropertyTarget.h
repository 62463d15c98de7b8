#pragma once
// A component whose named float and colour properties clips can animate: a renderer's
// material, a canvas group's alpha. Clip tracks of kind "float" and "color" find the first
// component of their node that implements this. Called on the main thread while animators
// are evaluated; implementations must not destroy nodes immediately.
#include <string>

#include "engine/data/Color.h"

class AnimatedPropertyTarget {
 public:
  virtual ~AnimatedPropertyTarget() = default;
  // `id` is AnimHash(name), for implementations that cache by id.
  virtual void SetAnimatedFloat(const std::string& name, int id, float value) = 0;
  virtual void SetAnimatedColor(const std::string& name, int id, Color value) = 0;
  // The value before any animation, kept as the rest value of the track.
  virtual float GetAnimatedFloat(const std::string& name, int id) const = 0;
  virtual Color GetAnimatedColor(const std::string& name, int id) const = 0;
};
