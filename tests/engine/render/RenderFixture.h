#pragma once
// A scene with the null render device in the frame loop and a camera at the origin
// looking along +z.
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/SceneFixture.h"

class RenderFixture : public SceneFixture {
 protected:
  RenderFixture() : render(CreateNullRenderDevice()) {
    loop->AddSystem(render);
    camera = MakeNode("Camera")->AddComponent<Camera>();
  }
  const RenderStats& Frame() {
    Step(1);
    return render.Stats();
  }

  RenderSystem render;
  Camera* camera;
};
