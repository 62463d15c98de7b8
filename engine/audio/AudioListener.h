#pragma once
// The scene's ears. Sound is heard only while at least one listener is active and
// enabled: disabling the listener silences everything (sources keep playing unheard).
#include "engine/core/Behaviour.h"

class AudioListener final : public Behaviour {
 public:
  ~AudioListener() override;
  void OnEnable() override;
  void OnDisable() override;

  static int ActiveCount() { return activeCount_; }
  // Master volume of everything heard, linear [Limit: >= 0].
  static float Volume() { return volume_; }
  static void SetVolume(float volume);

 private:
  static inline int activeCount_ = 0;
  static inline float volume_ = 1.0f;
  bool counted_ = false;
};
