#pragma once
// A playing sound object (made by SFX::Play or copied from a sound template). With
// autoDestroyOnEnd it removes itself once its source stops (a reusable one is parked for
// the next sound instead), or as soon as it is disabled, so a sound hanging under an
// effect that is parked in a pool goes with it.
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class SFXInstance : public Behaviour {
 public:
  // Semitone steps between successive notes.
  static constexpr std::array<int, 7> majorScale{2, 2, 1, 2, 2, 2, 1};
  static constexpr std::array<int, 14> majorScaleMirrored{2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
  static constexpr std::array<int, 7> majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
  static constexpr std::array<int, 10> test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

  bool autoDestroyOnEnd = true;
  Ref<AudioSource> audioSource;  // its own node's source when unset
  // Made from a clip by SFX::Play: parked in the SFXPool once its sound ends, not destroyed.
  bool reusable = false;
  bool parked = false;  // waiting in the SFXPool

  AudioSource* Source() const { return audioSource.Get(); }
  // pitch := 1.06^n.
  void RisingPitchShiftingSemiTone(float n);
  // n := the sum of the first `count` steps of the scale, cycling through it (0 when
  // count <= 0); then RisingPitchShiftingSemiTone(n). majorScale, 3 -> 5 semitones.
  void RisingPitchShiftingScale(std::span<const int> scale, int64_t count);
  static float ScaleSemiTones(std::span<const int> scale, int64_t count);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(Reflector<SFXInstance>& r) {
    r.Field("autoDestroyOnEnd", &SFXInstance::autoDestroyOnEnd).Field("audioSource", &SFXInstance::audioSource);
  }
};

}  // namespace Toolkit
