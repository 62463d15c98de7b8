#pragma once
// Outcome of an agent's last path request.
enum class NavMeshPathStatus : int {
  PATH_COMPLETE = 0,  // reaches the destination (also the state of an agent never given one)
  PATH_PARTIAL = 1,   // ends at the reachable point nearest the destination
  PATH_INVALID = 2,   // no path: the agent or the destination is off every mesh
};
