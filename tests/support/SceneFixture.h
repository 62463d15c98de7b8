#pragma once
// Base fixture for tests that need a live scene: a fresh scene and frame loop with a
// manual clock, a log capture, a temporary data folder and the scripted platform services
// (publisher SDK, analytics, haptics...) whose completions the loop delivers each frame.
// Step(n) runs n frames of dt.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();
  ~SceneFixture() override;

  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  Node* MakeNode(const std::string& name, Node* parent = nullptr) { return scene->CreateNode(name, parent); }

  LogCapture log;
  TempDir dataDir;
  ScriptedPlatform platform;
  PlatformSystem platformSystem;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
};
