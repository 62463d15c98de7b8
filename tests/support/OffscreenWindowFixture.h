#pragma once
// A scene fixture that draws through an offscreen GL window: the input and render systems
// join the scene's loop. Tests skip themselves on a machine without offscreen GL.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/SceneFixture.h"

class OffscreenWindowFixture : public SceneFixture {
 protected:
  OffscreenWindowFixture(int width, int height) {
    config.offscreen = true;
    config.width = width;
    config.height = height;
  }
  // Call from SetUp, then return if IsSkipped() or HasFatalFailure().
  void OpenWindow() {
    std::string error;
    window = Window::Open(config, error);
    if (!window) GTEST_SKIP() << "no offscreen GL here: " << error;
    auto device = CreateGlRenderDevice(GlDeviceOptions{}, error);
    ASSERT_NE(device, nullptr) << error;
    render = std::make_unique<RenderSystem>(std::move(device));
    render->SetFrameSize(config.width, config.height);
    loop->AddSystem(input);
    loop->AddSystem(*render);
  }
  void CloseWindow() {
    render.reset();
    window.reset();
    Screen::Reset();
    Input::Reset();
  }

  WindowConfig config;
  std::unique_ptr<Window> window;
  InputSystem input;
  std::unique_ptr<RenderSystem> render;
};
