#pragma once
// The testers' panel: fills the engine's overlay with its pages and applies the development
// run's options (--cohort, --currency, --draw-colliders, --draw-navmesh) on the first frame. Lives on the scene's root; keeps
// the last seconds of frame times for the performance page (a store per frame, nothing else
// while the overlay is closed).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

class Node;

struct DebugPanelOptions {
  std::string cohort;              // empty: the publisher SDK's
  std::optional<int64_t> currency; // the soft-currency balance to start from
  bool drawColliders = false;
  bool drawNavMesh = false;
};

class DebugPanel : public Behaviour {
 public:
  static constexpr int kFrameHistory = 300;

  // Adds the panel to `root`; on its first frame its pages become what the current overlay
  // shows (runs that draw have one).
  static DebugPanel* AddTo(Node& root, DebugPanelOptions options);

  DebugPanelOptions options;
  std::array<float, kFrameHistory> frameMs{};
  int frameCursor = 0;
  bool paused = false;
  bool stepOnce = false;
  float timeScale = 1.0f;

  void Start() override;
  void Update() override;
  void DrawPages();
};
