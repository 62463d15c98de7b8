/*
 * An asset of loop timing values; a member absent from the JSON keeps the default given here,
 * because reading touches only members that are present.
 */
#pragma once
// Loop settings, designer data at assets/settings/EngineSettings.json.
#include "engine/data/Reflector.h"

class EngineSettings final : public Asset {
 public:
  float fixedDeltaTime = 0.02f;     // [Limit: > 0] seconds per physics step
  int maxFixedStepsPerFrame = 8;    // [Limit: >= 1]
  float headlessFrameLength = 1.0f / 60.0f;
  int defaultTargetFrameRate = 60;

  // These strings are the JSON keys; a key without an entry is reported as unknown.
  static void Reflect(Reflector<EngineSettings>& r) {
    r.Field("fixedDeltaTime", &EngineSettings::fixedDeltaTime)
        .Field("maxFixedStepsPerFrame", &EngineSettings::maxFixedStepsPerFrame)
        .Field("headlessFrameLength", &EngineSettings::headlessFrameLength)
        .Field("defaultTargetFrameRate", &EngineSettings::defaultTargetFrameRate);
  }
};
