/*
 * Carries fog and ambient values from designer data into the static RenderSettings when the
 * behaviour wakes. Those settings are shared, so with several instances the last one to apply
 * wins, and its values stay until something else writes them.
 */
#pragma once
// Scene component that applies its fog and ambient values to RenderSettings on creation.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "engine/render/RenderSettings.h"

class EnvironmentSettings : public Behaviour {
 public:
  bool fog = true;
  Color fogColor{0.5f, 0.6f, 0.7f, 1.0f};
  float fogStartDistance = 10.0f;
  float fogEndDistance = 60.0f;
  Color ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
  Color ambientGroundColor{0.25f, 0.22f, 0.2f, 1.0f};

  void Awake() override { Apply(); }
  // Changing a field after waking does not reach RenderSettings by itself; call this again to push
  // all six values.
  void Apply() const {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
  }
  static void Reflect(Reflector<EnvironmentSettings>& r) {
    r.Field("fog", &EnvironmentSettings::fog)
        .Field("fogColor", &EnvironmentSettings::fogColor)
        .Field("fogStartDistance", &EnvironmentSettings::fogStartDistance)
        .Field("fogEndDistance", &EnvironmentSettings::fogEndDistance)
        .Field("ambientSkyColor", &EnvironmentSettings::ambientSkyColor)
        .Field("ambientGroundColor", &EnvironmentSettings::ambientGroundColor);
  }
};
