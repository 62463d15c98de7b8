/*
 * Ends a sound object's life once its source stops, by parking or destroying it, and raises its
 * pitch by semitones or scale steps.
 */
#include "game/toolkit/SFXInstance.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/toolkit/SFXPool.h"

namespace Toolkit {

void SFXInstance::Awake() {
  if (!audioSource) audioSource = node().GetComponent<AudioSource>();
}

void SFXInstance::Update() {
  if (!autoDestroyOnEnd) return;
  AudioSource* s = audioSource.Get();
  if (s && s->IsPlaying()) return;
  // Without a source the object is useless to SFXPool, which drops such entries, so it is
  // destroyed.
  if (reusable && s) {
    SFXPool::Park(*this);
  } else {
    Destroy(&node());
  }
}

void SFXInstance::OnDisable() {
  // SFXPool::Park sets `parked` before deactivating the node, which keeps this hook from
  // destroying it.
  if (autoDestroyOnEnd && !parked) Destroy(&node());
}

void SFXInstance::RisingPitchShiftingSemiTone(float n) {
  // 1.06 is close to the twelfth root of 2, so 12 semitones roughly double the pitch.
  if (AudioSource* s = audioSource.Get()) s->SetPitch(std::pow(1.06f, n));
}

float SFXInstance::ScaleSemiTones(std::span<const int> scale, int64_t count) {
  if (scale.empty() || count <= 0) return 0.0f;
  int64_t n = 0;
  const auto size = static_cast<int64_t>(scale.size());
  // Whole turns of the scale first, so a long combo costs no more than a short one.
  int64_t turn = 0;
  for (int step : scale) turn += step;
  // With majorScale and a count of 9, one whole turn gives 12 and the two remaining steps add 2 +
  // 2, so 16.
  n += turn * (count / size);
  for (int64_t i = 0; i < count % size; ++i) n += scale[static_cast<std::size_t>(i)];
  return static_cast<float>(n);
}

void SFXInstance::RisingPitchShiftingScale(std::span<const int> scale, int64_t count) {
  RisingPitchShiftingSemiTone(ScaleSemiTones(scale, count));
}

}  // namespace Toolkit
