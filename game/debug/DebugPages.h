#pragma once
// The pages of the testers' panel, drawn inside its overlay window. Each acts through the
// game's own operations (AppController, CoreController, missions, A/B features).
#include <cstdint>

class DebugPanel;
class Node;

namespace DebugPages {

void Level();
void Economy();
void AB(Node& host);
void Weapons();
void Look();
void Missions();
void Physics(DebugPanel& panel);
void Performance(const DebugPanel& panel);

// Moves the soft-currency balance to `target` (never below 0) through the economy's gains and costs.
void SetCurrency(int64_t target);
// Moves the clock the saved record is read against (mission expiry, time away) by `hours`.
void ShiftClock(int hours);

}  // namespace DebugPages
