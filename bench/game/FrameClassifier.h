#pragma once
// Names what a frame of the real game was, from the level controller's state before and
// after it: "steady" for play of a wave (a level in play, its section neither starting nor
// ending, no wave spawned, no menu), else what happened (a level built, a section ending...).
// Reads only; finds the controller once.
#include <cstdint>

#include "engine/core/Ref.h"

class CoreController;
class GameStateType;
class NavigationSystem;
class Scene;

class FrameClassifier {
 public:
  static constexpr const char* STEADY = "steady";

  FrameClassifier(Scene& scene, const NavigationSystem& navigation);
  // The kind of the frame just run; call once after every frame.
  const char* Classify();

 private:
  struct Snapshot {
    const GameStateType* state = nullptr;
    float stateStart = 0.0f;
    int64_t level = -1;
    int32_t section = -1;
    int32_t wave = -1;
    bool cleaned = false;
    uint32_t navigation = 0;
  };
  Snapshot Take() const;

  Ref<CoreController> core_;
  const NavigationSystem& navigation_;
  Snapshot last_;
};
