#pragma once
// Builds the testers' gate over the interface: an invisible button in the top right corner
// (UIDebugToggle: four quick taps), the code entry it shows, and the panel node whose
// DebugPanelOpener opens the overlay. Development runs skip the code.
class Node;

namespace Toolkit {
class UIDebugToggle;
}

class DebugGate {
 public:
  // Under the scene's first canvas; null when there is none.
  static Toolkit::UIDebugToggle* Build(Node& sceneRoot);
};
