#pragma once
// Small levels for the navigation tests, as solid boxes with their tops at y = 0.
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavigationSettings.h"

namespace NavTestLevels {

// Two platforms, x in [-10, -2] and [2, 10], joined by a bridge at z in [3, 5] only;
// an island at x in [20, 26] that nothing reaches.
inline NavInputGeometry BridgeAndIsland() {
  NavInputGeometry g;
  g.AddBox({-10, -1, -5}, {-2, 0, 5});
  g.AddBox({2, -1, -5}, {10, 0, 5});
  g.AddBox({-2, -1, 3}, {2, 0, 5});
  g.AddBox({20, -1, -3}, {26, 0, 3});
  return g;
}

// Agent type 0 slim, agent type 1 wide.
inline NavigationSettings TwoAgentTypes() {
  NavigationSettings s;
  s.agentTypes = {NavAgentType{"Slim", 0.4f, 2.0f, 0.4f, 45.0f}, NavAgentType{"Wide", 0.8f, 2.0f, 0.4f, 45.0f}};
  return s;
}

}  // namespace NavTestLevels
