#pragma once
// The idle-earning rules in force, rebuilt from the game definition and the current level
// of the offline-earning stat.
#include <cstdint>

struct IdleConf {
  double minIdleDurationSeconds = 0.0;  // time away needed before anything is offered
  double maxIdleDurationSeconds = 0.0;  // time away counted at most
  float rewardsPerHour = 0.0f;          // currency per hour of counted time
  int32_t rewardedVideoMultiplier = 2;  // applied once when the player watches the video
};
