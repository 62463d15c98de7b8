/*
 * Tests navigation settings against their limits and records each broken rule as a Fault with its
 * place and the expected range. CollectFaults is the one home of the rules: IsValid asks whether
 * its list came back empty, and Validate passes the same list to the load context as errors.
 * Checking goes on after a fault, so one run lists them together.
 */
#include "engine/nav/NavigationSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace {
void Check(std::vector<NavigationSettings::Fault>& faults, bool ok, double value, const char* expected,
           std::string field, int index = -1, std::string member = {}) {
  // Infinity passes a test such as > 0, so finiteness is asked for separately; NaN fails the
  // comparisons themselves.
  if (ok && std::isfinite(value)) return;
  faults.push_back({std::move(field), index, std::move(member), fmt::format("expected {}, got {}", expected, value)});
}
}  // namespace

std::string NavigationSettings::Fault::Path() const {
  // A negative index marks a fault of the whole field, whose path is just its name.
  if (index < 0) return field;
  return fmt::format("{}[{}].{}", field, index, member);
}

void NavigationSettings::CollectFaults(std::vector<Fault>& faults) const {
  if (agentTypes.empty()) faults.push_back({"agentTypes", -1, {}, "expected at least one agent type, got none"});
  for (std::size_t i = 0; i < agentTypes.size(); ++i) {
    const NavAgentType& t = agentTypes[i];
    const int at = static_cast<int>(i);
    Check(faults, t.radius > 0.0f, t.radius, "a number > 0", "agentTypes", at, "radius");
    Check(faults, t.height > 0.0f, t.height, "a number > 0", "agentTypes", at, "height");
    Check(faults, t.maxClimb >= 0.0f, t.maxClimb, "a number >= 0", "agentTypes", at, "maxClimb");
    Check(faults, t.maxSlope >= 0.0f && t.maxSlope < 90.0f, t.maxSlope, "degrees from 0 to below 90", "agentTypes", at,
          "maxSlope");
  }
  Check(faults, voxelSize > 0.0f, voxelSize, "a number > 0", "voxelSize");
  Check(faults, voxelHeight > 0.0f, voxelHeight, "a number > 0", "voxelHeight");
  Check(faults, tileSize >= 16 && tileSize <= 1024, tileSize, "an integer from 16 to 1024", "tileSize");
  Check(faults, minRegionArea >= 0.0f, minRegionArea, "a number >= 0", "minRegionArea");
  Check(faults, maxEdgeLength >= 0.0f, maxEdgeLength, "a number >= 0", "maxEdgeLength");
  Check(faults, maxSimplificationError >= 0.0f, maxSimplificationError, "a number >= 0", "maxSimplificationError");
  Check(faults, buildThreads >= 0, buildThreads, "an integer >= 0", "buildThreads");
  Check(faults, detailSampleDistance >= 0.0f, detailSampleDistance, "a number >= 0", "detailSampleDistance");
}

bool NavigationSettings::IsValid() const {
  std::vector<Fault> faults;
  CollectFaults(faults);
  return faults.empty();
}

void NavigationSettings::Validate(LoadContext& ctx) {
  std::vector<Fault> faults;
  CollectFaults(faults);
  for (const Fault& f : faults) {
    // Scopes nest to build the path and end with the iteration, so one fault's field does not
    // carry over into the next.
    LoadContext::Scope field(ctx, f.field);
    if (f.index < 0) {
      ctx.Error(f.what);
      continue;
    }
    LoadContext::Scope index(ctx, static_cast<std::size_t>(f.index));
    LoadContext::Scope member(ctx, f.member);
    ctx.Error(f.what);
  }
}
