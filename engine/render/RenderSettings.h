#pragma once
// Scene-wide look: linear fog and ambient light. Set by the scene's EnvironmentSettings
// and by game code (themes change the fog colour).
#include "engine/data/Color.h"

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.6f, 0.7f, 1.0f};
  static inline float fogStartDistance = 10.0f;  // linear fog, distances from the camera
  static inline float fogEndDistance = 60.0f;
  static inline Color ambientSkyColor{0.45f, 0.5f, 0.6f, 1.0f};
  static inline Color ambientGroundColor{0.25f, 0.22f, 0.2f, 1.0f};

  static void Reset() {
    fog = false;
    fogColor = {0.5f, 0.6f, 0.7f, 1.0f};
    fogStartDistance = 10.0f;
    fogEndDistance = 60.0f;
    ambientSkyColor = {0.45f, 0.5f, 0.6f, 1.0f};
    ambientGroundColor = {0.25f, 0.22f, 0.2f, 1.0f};
  }
};
