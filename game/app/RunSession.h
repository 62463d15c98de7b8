#pragma once
// One run of frames: the scene, its loop and the engine systems every mode of the binary
// uses, added in the order the frame calls them (platform services first, so that SDK
// completions arrive before Update; rendering and sound last).
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

class AssetDatabase;

class RunSession {
 public:
  // Settings come from the designer data (settings/EngineSettings, PhysicsSettings, NavigationSettings).
  RunSession(const AssetDatabase& assets, const std::string& assetsDir, std::unique_ptr<RenderDevice> device,
             AudioDeviceKind audioKind);
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  Scene scene;
  FrameLoop loop{scene};
  PlatformSystem platform;
  PhysicsWorld physics;
  NavigationSystem navigation;
  InputSystem input;
  UiSystem ui;  // after input: it feeds pointer events from the first touch
  AudioSystem audio;
  AnimationSystem animation{scene};  // poses settle before they are drawn
  RenderSystem render;
};
