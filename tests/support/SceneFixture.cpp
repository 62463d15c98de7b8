/*
 * Sets up a scene and frame loop over reset global state, and tears both down after the test.
 */
#include "tests/support/SceneFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/RegisterDataTypes.h"

namespace {
// The data folder must be set before the scripted services are built over it.
ScriptedPlatform InstallScriptedIn(const std::string& dataPath) {
  Application::persistentDataPath = dataPath;
  return Platform::InstallScripted();
}
}  // namespace

// `dataDir` is declared before `platform`, so its path exists here.
SceneFixture::SceneFixture() : platform(InstallScriptedIn(dataDir.Path())) {
  Time::Reset();
  Application::ResetQuit();
  RegisterDataTypes();
  scene = std::make_unique<Scene>();
  loop = std::make_unique<FrameLoop>(*scene);
  loop->AddSystem(platformSystem);
}

// The loop refers to the scene and goes first.
SceneFixture::~SceneFixture() {
  loop.reset();
  scene.reset();
  Platform::Shutdown();
  Time::Reset();
}

void SceneFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) loop->Frame(dt);
}
