#pragma once
// The game as the binary runs it headless on the shipped data: the scripted platform over a
// temporary data folder, every asset loaded, a run session with the null render and audio
// devices, the main scene instantiated and its first two frames played. Held by a test
// fixture as a member; it undoes all of it on destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppController.h"
#include "game/RegisterGameTypes.h"
#include "game/app/RunSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"

class ShippedGameSession {
 public:
  static constexpr int FRAMES_PER_SECOND = 60;

  ShippedGameSession() {
    RegisterGameTypes();
    Application::persistentDataPath = dataDir.Path();
    platform = std::make_unique<ScriptedPlatform>(Platform::InstallScripted());
    Time::Reset();
    Input::Reset();
    EXPECT_TRUE(LoadShippedAssets(db));
    run = std::make_unique<RunSession>(db, assetsDir, CreateNullRenderDevice(), AudioDeviceKind::NULL_DEVICE);
    if (const auto* scene = db.Get<SceneAsset>("scenes/Main")) InstantiateScene(*scene, run->scene.Root());
    app = AppController::Instance();
    Step(2);
  }
  ~ShippedGameSession() {
    run.reset();
    Platform::Shutdown();
    Input::Reset();
    Time::Reset();
  }
  ShippedGameSession(const ShippedGameSession&) = delete;
  ShippedGameSession& operator=(const ShippedGameSession&) = delete;

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) run->loop.Frame(1.0f / FRAMES_PER_SECOND);
  }
  // A finger on the middle of a UI element, held two frames, as a player taps it.
  void TapOn(ScriptedTouches& touch, const Node& element) {
    Vector3 c[4];
    element.GetComponent<RectTransform>()->GetWorldCorners(c);
    touch.Down({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    Step(2);
    touch.Up();
    Step(1);
  }

  LogCapture log;
  TempDir dataDir;
  std::unique_ptr<ScriptedPlatform> platform;
  std::string assetsDir = ShippedAssetsDir();
  AssetDatabase db;
  std::unique_ptr<RunSession> run;
  AppController* app = nullptr;  // the scene's, once it has woken
};
