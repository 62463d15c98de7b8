#pragma once
// A curve of keys with in/out tangents, evaluated piecewise as cubic Hermite segments.
// Before the first key and after the last the curve holds the end values. An infinite
// tangent makes the segment a step. Keys stay sorted by time; they can be edited at run time.
#include <vector>

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  std::size_t Length() const { return keys_.size(); }
  // Inserts keeping time order; answers the key's index, or -1 when a key already has that time.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  // Replaces key i and re-sorts; answers its new index, or -1 when i is out of range.
  int MoveKey(int index, Keyframe key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};
