#pragma once
// Haptics on a desktop: every request is logged ("Haptics: vibrate 25 ms, amplitude 64"),
// and a connected game controller with rumble shakes for it. Without `useControllers`
// (headless runs) SDL is never touched.
#include <memory>

#include "engine/platform/Haptics.h"

class DesktopHaptics final : public Haptics {
 public:
  explicit DesktopHaptics(bool useControllers);
  ~DesktopHaptics() override;
  DesktopHaptics(const DesktopHaptics&) = delete;
  DesktopHaptics& operator=(const DesktopHaptics&) = delete;

  // True when a controller that can rumble is connected.
  bool HasVibrator() override;
  bool HasAmplitudeControl() override { return HasVibrator(); }
  void Vibrate(int64_t ms, int amplitude = DEFAULT_AMPLITUDE) override;
  void VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) override;
  void Cancel() override;

 private:
  // SDL's controller, opened on demand; void keeps SDL out of this header.
  void* Controller();
  void Rumble(int64_t ms, int amplitude);

  bool useControllers_;
  bool subsystemStarted_ = false;
  static void CloseController(void* controller);
  std::unique_ptr<void, void (*)(void*)> controller_{nullptr, &CloseController};
};
