/*
 * Opens a window without a visible display, feeds it scenes or SDL events, and checks what comes
 * out: pixels read back from the frame, touches, lifecycle callbacks and log lines. The fixture
 * opens the window before each of its tests and closes it afterwards, while the refusal test calls
 * Window::Open itself. A test sets up nodes or queued events first, then steps the loop, then
 * looks at the result, because nothing is drawn or delivered until that step. Shader keywords and
 * the quit flag are global, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIBatch.h"
#include "engine/render/gl/GlCheck.h"
#include "tests/support/OffscreenWindowFixture.h"
#include "tests/support/SceneFixture.h"

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  // A null value means the variable is removed for the scope, not set to empty. The old value is
  // copied into a string because the pointer from getenv may stop being valid once setenv or
  // unsetenv runs.
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back exactly what was found: a variable that did not exist is removed again instead of
  // being left empty.
  ~EnvOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a bare pointer and used again in the destructor, so the name must outlive the object;
  // string literals do.
  const char* name_;
  // Empty when the variable did not exist, which is different from holding an empty string.
  std::optional<std::string> old_;
};

// Appends one word per callback, so a single string comparison checks both the order and the
// number of notifications.
class Recorder : public Behaviour {
 public:
  std::string events;
  void OnApplicationFocus(bool focused) override { events += focused ? "focus+" : "focus-"; }
  void OnApplicationPause(bool paused) override { events += paused ? "pause+" : "pause-"; }
};

}  // namespace

TEST(WindowTest, NoDisplayIsRefusedWithOneLineReason) {
  // SDL_VIDEODRIVER is cleared along with the two display variables, since it could select a
  // driver that needs no display and the open would then succeed.
  EnvOverride display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  std::string error;
  auto w = Window::Open(WindowConfig{}, error);
  EXPECT_EQ(w, nullptr);
  // Searching backwards from position 0 can match at the start only, so a result of 0 means the
  // message begins with this text.
  EXPECT_EQ(error.rfind("no display available", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The sides differ on purpose for the checks: with 64 by 96, mixing up width and height would
// change which pixel is read.
class OffscreenWindowTest : public OffscreenWindowFixture {
 protected:
  OffscreenWindowTest() : OffscreenWindowFixture(64, 96) {}
  void SetUp() override { OpenWindow(); }
  void TearDown() override { CloseWindow(); }
  // RGBA at (x, y) counted from the top left of the frame.
  std::array<int, 4> Pixel(const std::vector<uint8_t>& px, int x, int y) const {
    // Rows are config.width pixels of four bytes each: (60, 2) gives (2 * 64 + 60) * 4 = 752.
    // Nothing checks the range, so the point must lie inside the frame and px must hold all of it.
    const std::size_t i = (static_cast<std::size_t>(y) * config.width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
};

TEST_F(OffscreenWindowTest, FrameShowsBackgroundMeshAndUserInterface) {
  auto* cam = MakeNode("Cam")->AddComponent<Camera>();
  cam->backgroundColor = Color::Green();
  Material red(*Shader::Find("Unlit"));
  red.SetColorMain(Color::Red());
  Node* box = MakeNode("Box");
  box->transform.SetPosition({0, 0, 3});
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = &Mesh::Builtin(PrimitiveType::BOX);
  r->SetSharedMaterial(&red);
  // User interface y grows upwards, so in the 96 high frame this quad covers rows 86 to 95 from
  // the top; the probe at row 92 falls inside.
  UIBatch::Get().DrawQuad({0, 0, 10, 10}, nullptr, Color::Blue());  // bottom left

  Step(1);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(render->ReadFrame(px, w, h));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 96);
  EXPECT_EQ(Pixel(px, 60, 2), (std::array<int, 4>{0, 255, 0, 255})) << "background";
  EXPECT_EQ(Pixel(px, 32, 48), (std::array<int, 4>{255, 0, 0, 255})) << "the box in the middle";
  EXPECT_EQ(Pixel(px, 3, 92), (std::array<int, 4>{0, 0, 255, 255})) << "UI quad, drawn last, origin bottom left";
  // One call for the box and one for the quad; clearing to the background colour is not counted.
  EXPECT_EQ(render->Stats().drawCalls, 2);
}

TEST_F(OffscreenWindowTest, EventsBecomeTouchesAndLifecycleNotifications) {
  auto* rec = MakeNode("Rec")->AddComponent<Recorder>();
  int ww = 0, wh = 0;
  // Mouse events use window units while touches use drawable pixels. The height is a divisor
  // further down, hence the check that it is above zero.
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
  ASSERT_GT(wh, 0);
  const Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on error. It copies the event, so passing a local is fine.
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = id;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 20;  // from the top
  push(down);
  window->PumpEvents(input, *scene);
  Step(1);
  ASSERT_NE(Input::FirstTouch(), nullptr);
  EXPECT_EQ(Input::FirstTouch()->phase, TouchPhase::BEGAN);
  // With both heights at 96 the scale is 1, and a click 20 from the top lands at 96 - 20 = 76 from
  // the bottom.
  const float sy = static_cast<float>(window->DrawableHeight()) / wh;
  EXPECT_FLOAT_EQ(Input::FirstTouch()->position.y, window->DrawableHeight() - 20 * sy) << "flipped to bottom-left origin";

  // No button release was pushed, so the touch is still held when focus goes. The three window
  // events are pumped together and must reach the behaviour in the order they were queued.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  SDL_Event hide = focus;
  hide.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(hide);
  SDL_Event back = focus;
  back.window.event = SDL_WINDOWEVENT_RESTORED;
  push(back);
  window->PumpEvents(input, *scene);
  Step(1);
  EXPECT_EQ(rec->events, "focus-pause+pause-");
  ASSERT_NE(Input::FirstTouch(), nullptr);
  EXPECT_EQ(Input::FirstTouch()->phase, TouchPhase::CANCELLED) << "losing focus cancels the held touch";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  window->PumpEvents(input, *scene);
  EXPECT_TRUE(Application::QuitRequested());
  // The quit request is static and would otherwise still be set for whatever runs next in this
  // process.
  Application::ResetQuit();
}

TEST_F(OffscreenWindowTest, DepthTextureSoftensParticlesTouchingTheScene) {
  auto* cam = MakeNode("Cam")->AddComponent<Camera>();
  cam->depthTextureMode = DepthTextureMode::DEPTH;
  Material wall(*Shader::Find("Unlit"));
  wall.SetColorMain(Color::Red());
  Node* box = MakeNode("Wall");
  box->transform.SetPosition({0, 0, 5});
  // The wall is 0.1 thick around z = 5, so its near face is at 4.95.
  box->transform.SetLocalScale({20, 20, 0.1f});
  auto* r = box->AddComponent<MeshRenderer>();
  r->mesh = &Mesh::Builtin(PrimitiveType::BOX);
  r->SetSharedMaterial(&wall);
  Material glow(*Shader::Find("ParticlesAlpha"));
  Node* fx = MakeNode("Glow");
  fx->transform.SetPosition({0, 0, 4.9f});  // 0.05 in front of the wall
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->SetSharedMaterial(&glow);
  // One particle with no speed, no spawn radius and a long life stays at the same place in both
  // frames, which leaves the keyword as the difference between them.
  ps->main.startColor = Color::Green();
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = 6.0f;
  ps->main.startLifetime = 100.0f;
  ps->shape.shapeType = ParticleShape::SPHERE;
  ps->shape.radius = 0.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 1}};

  auto centre = [&] {
    Step(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(render->ReadFrame(px, w, h));
    return Pixel(px, 32, 48);
  };
  // The keyword is global, so the first picture starts by switching it off whatever ran before.
  Shader::DisableKeyword("DEPTH_PASS");
  const auto hard = centre();
  EXPECT_GT(hard[1], 200) << "without the keyword the particle covers the wall";
  Shader::EnableKeyword("DEPTH_PASS");
  const auto soft = centre();
  Shader::DisableKeyword("DEPTH_PASS");
  // Index 1 is green, the particle, and index 0 is red, the wall: fading must lower the first and
  // let the second through.
  EXPECT_LT(soft[1], 60) << "with it the particle fades where it meets the wall";
  EXPECT_GT(soft[0], 180);
}

TEST_F(OffscreenWindowTest, TreeDrawnIntoATextureShowsInTheUserInterface) {
  // A template-like detached tree: its renderers never joined a scene.
  auto root = Node::CreateDetached("Preview");
  Material red(*Shader::Find("Unlit"));
  red.SetColorMain(Color::Red());
  auto* r = root->AddComponent<MeshRenderer>();
  r->mesh = &Mesh::Builtin(PrimitiveType::SPHERE);
  r->SetSharedMaterial(&red);
  RenderTexture thumb(32, 32);
  ThumbnailView view;
  view.background = Color::Blue();
  ASSERT_TRUE(render->RenderTreeToTexture(*root, thumb, view));

  // The 32 by 32 texture is stretched over the whole 64 by 96 frame, so both probes below read the
  // thumbnail: its middle and its corner.
  UIBatch::Get().DrawQuad({0, 0, 64, 96}, &thumb, Color::White());
  Step(1);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(render->ReadFrame(px, w, h));
  EXPECT_EQ(Pixel(px, 32, 48), (std::array<int, 4>{255, 0, 0, 255})) << "the sphere fills the middle";
  EXPECT_EQ(Pixel(px, 1, 1), (std::array<int, 4>{0, 0, 255, 255})) << "the thumbnail's background in a corner";
}

#ifndef NDEBUG
TEST_F(OffscreenWindowTest, DebugChecksNameTheGlCallThatFailed) {
  glBindTexture(GL_TEXTURE_2D + 1, 0);  // not a texture target
  GlCheck::After("glBindTexture (on purpose)");
  EXPECT_TRUE(log.Contains("[error] GL error GL_INVALID_ENUM after glBindTexture (on purpose)"));
  // The first check must have consumed the pending error; if it were still set, this call would
  // log a second line.
  GlCheck::After("a call with nothing pending");
  EXPECT_EQ(log.Lines().size(), std::size_t{1});
}
#endif
