#include "tests/support/SceneFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/RegisterDataTypes.h"

SceneFixture::SceneFixture() {
  Time::Reset();
  Application::ResetQuit();
  Application::persistentDataPath = dataDir.Path();
  RegisterDataTypes();
  scene = std::make_unique<Scene>();
  loop = std::make_unique<FrameLoop>(*scene);
}

SceneFixture::~SceneFixture() {
  loop.reset();
  scene.reset();
  Time::Reset();
}

void SceneFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) loop->Frame(dt);
}
