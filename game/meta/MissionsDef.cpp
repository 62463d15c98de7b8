/*
 * Finds a mission by scanning the configured list in order, and checks the loaded configuration.
 * Validate reports a bad field under that field's own scope and carries on, so one load can show
 * several errors.
 */
#include "game/meta/MissionsDef.h"

#include <sstream>
#include <string>

#include "engine/data/LoadContext.h"
#include "game/meta/UtcClock.h"

const MissionDef* MissionsDef::GetMission(std::string_view id) const {
  for (const MissionDef* mission : allMissions) {
    // Null entries are skipped because Validate reports them but leaves them in the list.
    if (mission && mission->Id() == id) return mission;
  }
  return nullptr;
}

void MissionsDef::Validate(LoadContext& ctx) {
  if (missionBatchCount < 0) {
    LoadContext::Scope s(ctx, "missionBatchCount");
    ctx.Error("expected a count of 0 or more, got " + std::to_string(missionBatchCount));
  }
  // The batch's end is its start plus this many seconds in 100 ns ticks, a 64-bit count.
  constexpr double longest = 9.2e18 / static_cast<double>(UtcClock::TICKS_PER_SECOND);
  // Negating the accepted range also rejects NaN, which fails both comparisons.
  if (!(missionDurationsSeconds > 0.0f && missionDurationsSeconds <= longest)) {
    LoadContext::Scope s(ctx, "missionDurationsSeconds");
    std::ostringstream got;
    got << missionDurationsSeconds;
    ctx.Error("expected a duration above 0 and at most 9.2e11 seconds, got " + got.str());
  }
  LoadContext::Scope s(ctx, "allMissions");
  for (std::size_t i = 0; i < allMissions.size(); ++i) {
    if (allMissions[i]) continue;
    LoadContext::Scope si(ctx, i);
    ctx.Error("expected the path of a MissionDef asset, got none");
  }
}
