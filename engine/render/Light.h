#pragma once
// The scene's directional light: it shines along its node's forward axis. Only the
// first enabled light is used.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class Light : public Behaviour {
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  static Light* Main();
  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Light>& r) {
    r.Field("color", &Light::color).Field("intensity", &Light::intensity);
  }
};
