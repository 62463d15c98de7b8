#pragma once
// The four pushes a body takes, all applied in the next physics step:
//   FORCE            continuous force     dv = F * dt / m
//   ACCELERATION     mass ignored         dv = F * dt
//   IMPULSE          instantaneous        dv = F / m
//   VELOCITY_CHANGE  mass ignored         dv = F
#include <cstdint>

enum class ForceMode : uint8_t { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };
