#pragma once
// The size and reach of one kind of walker; each kind gets its own navigation mesh.
// Designer data, an entry of NavigationSettings.agentTypes.
#include <string>

#include "engine/data/Reflector.h"

struct NavAgentType {
  std::string name;
  float radius = 0.5f;     // [Limit: > 0] units kept from walls and edges
  float height = 2.0f;     // [Limit: > 0] units of free space needed overhead
  float maxClimb = 0.4f;   // [Limit: >= 0] step height the walker goes up or down
  float maxSlope = 45.0f;  // [Limit: 0..89] degrees of the steepest walkable ground

  static void Reflect(Reflector<NavAgentType>& r) {
    r.Field("name", &NavAgentType::name)
        .Field("radius", &NavAgentType::radius)
        .Field("height", &NavAgentType::height)
        .Field("maxClimb", &NavAgentType::maxClimb)
        .Field("maxSlope", &NavAgentType::maxSlope);
  }
};
