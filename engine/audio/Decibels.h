#pragma once
// Volume parameters are in decibels: 0 dB is unity gain, and anything at or below
// SILENT_DB (the conventional -80 dB floor; the game writes -100) is exact silence.
#include <cmath>

namespace Decibels {

inline constexpr float SILENT_DB = -80.0f;

inline float ToLinear(float db) { return db <= SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f); }

inline float FromLinear(float gain) { return gain <= 0.0001f ? SILENT_DB : 20.0f * std::log10(gain); }

}  // namespace Decibels
