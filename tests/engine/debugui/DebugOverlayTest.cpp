/*
 * Runs the debug overlay over a real offscreen frame and checks what it draws, how many frames it
 * builds and which clicks it keeps from the game. Click queues SDL events, Frames pumps them into
 * the input system and steps the loop, and the tests then read pixels, counters and Input. The
 * frame counter runs on through a test, so later expectations are sums over all the earlier Frames
 * calls. A last test checks the scale table without a window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/debugui/DebugGui.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/OffscreenWindowFixture.h"

namespace {

// An offscreen window with the overlay attached; the panel is one window over the top left
// quarter of the frame.
class DebugOverlayTest : public OffscreenWindowFixture {
 protected:
  DebugOverlayTest() : OffscreenWindowFixture(320, 480) {}
  void SetUp() override {
    OpenWindow();
    // A skip or fatal failure inside OpenWindow only returns from OpenWindow, so it is checked
    // here before the window and renderer are used.
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    MakeNode("Cam")->AddComponent<Camera>()->backgroundColor = Color::Black();
    overlay = DebugOverlay::Attach(*window, *render, error);
    ASSERT_NE(overlay, nullptr) << error;
    overlay->SetContents([this] {
      ++contentCalls;
      ImGui::SetNextWindowPos(ImVec2(0, 0));
      ImGui::SetNextWindowSize(ImVec2(160, 240));
      ImGui::Begin("panel");
      ImGui::TextUnformatted("testers");
      ImGui::End();
    });
  }
  void TearDown() override {
    // The overlay was attached to the window and renderer, so it goes before they are closed.
    overlay.reset();
    CloseWindow();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Events are pumped before the step, so a click queued by the test counts in the very next
      // frame.
      window->PumpEvents(input, *scene);
      Step(1, 1.0f / 60.0f);
    }
  }
  // The left button pressed (or released) at a point of the window, from the top left.
  static void Click(int x, int y, bool down = true) {
    // The motion goes first, so the pointer is already at the point when the button changes.
    for (Uint32 type : {static_cast<Uint32>(SDL_MOUSEMOTION), static_cast<Uint32>(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP)}) {
      SDL_Event e{};
      e.type = type;
      if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
      }
      SDL_PushEvent(&e);
    }
  }
  // Adds up the third byte of every seventh pixel in a grid well inside the panel, or gives -1 if
  // the frame can't be read. In a 320 wide frame the first sample, (10, 10), is byte (10 * 320 +
  // 10) * 4 + 2 = 12842. Over a black frame the sum is 0.
  int PanelPixelSum() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!render->ReadFrame(px, w, h)) return -1;
    int sum = 0;
    for (int y = 10; y < 200; y += 7) {
      for (int x = 10; x < 150; x += 7) sum += px[(static_cast<std::size_t>(y) * w + x) * 4 + 2];
    }
    return sum;
  }

  std::unique_ptr<DebugOverlay> overlay;
  int contentCalls = 0;
};

TEST_F(DebugOverlayTest, ClosedItDoesNoWorkAndTheGameGetsEveryClick) {
  Frames(5);
  EXPECT_EQ(overlay->FramesBuilt(), 0);
  EXPECT_EQ(contentCalls, 0);
  EXPECT_EQ(PanelPixelSum(), 0) << "nothing drawn over the black frame";
  Click(40, 40);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton()) << "the click reached the game";
  EXPECT_EQ(ImGui::GetFrameCount(), 0) << "no ImGui frame was ever begun";
}

TEST_F(DebugOverlayTest, OpenItDrawsOverTheGameAndKeepsClicksOnItsWindow) {
  overlay->SetOpen(true);
  Frames(3);
  EXPECT_EQ(overlay->FramesBuilt(), 3);
  EXPECT_EQ(contentCalls, 3);
  EXPECT_GT(PanelPixelSum(), 0) << "the panel's window is drawn";
  Click(40, 40);
  Frames(2);
  EXPECT_FALSE(Input::GetMouseButton()) << "a click on the panel never reaches the game";
  // The press at (40, 40) belongs to the panel until its release, wherever that lands, so the game
  // must not see a button-up without a button-down.
  Click(200, 300, false);  // released beside it: still the panel's press
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp());
  Click(280, 440);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton()) << "a click beside it does";
  overlay->SetOpen(false);
  Frames(2);
  // 3 + 2 + 1 + 1 frames were built while open; the two after closing add none.
  EXPECT_EQ(overlay->FramesBuilt(), 7) << "closing stops the frames at once";
}

TEST_F(DebugOverlayTest, CollidersAreDrawnWithThePanelClosedAndStopWhenTurnedOff) {
  PhysicsWorld world(*scene);
  Node* crate = MakeNode("Crate");
  crate->transform.SetPosition({0, 0, 6});
  crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  auto greenPixels = [this] {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!render->ReadFrame(px, w, h)) return -1;
    int count = 0;
    // Four bytes a pixel: counts those with a strong second byte and a first byte that is not
    // bright, which leaves out white and black.
    for (std::size_t i = 0; i < px.size(); i += 4) count += px[i + 1] > 100 && px[i] < 150 ? 1 : 0;
    return count;
  };
  overlay->SetDrawColliders(true);
  Frames(2);
  EXPECT_EQ(contentCalls, 0) << "the panel stays closed";
  EXPECT_EQ(overlay->FramesBuilt(), 2);
  // One line for each edge of the single box.
  EXPECT_EQ(overlay->WorldDrawing().LineCount(), 12);
  EXPECT_GT(greenPixels(), 50) << "the static box's edges over the black frame";
  Click(160, 240);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton()) << "the drawing keeps no input from the game";

  overlay->SetDrawColliders(false);
  Frames(2);
  // The two frames before the click and the one after it; the two since turning it off add none.
  EXPECT_EQ(overlay->FramesBuilt(), 3);
  EXPECT_EQ(greenPixels(), 0);
}

TEST(DebugOverlayScaleTest, TheDensityWhereKnownElseTheFrameSizeSetsTheScale) {
  struct Case {
    int width, height;
    float dpi;
    float scale;
  } cases[] = {
      {540, 960, 96.0f, 1.0f},     // the desktop window on a monitor
      {1920, 1080, 96.0f, 1.0f},   // a large window there too
      {540, 960, 192.0f, 2.0f},    // a dense laptop screen
      {1080, 2340, 420.0f, 4.0f},  // a phone, capped
      {720, 1280, 0.0f, 2.0f},     // the offscreen phone frame
      {320, 480, 0.0f, 1.0f},
      {1080, 1920, 0.0f, 3.0f},
  };
  // With a dpi above 0 the frame size has no say: 540 and 1920 wide both give 1 at 96. 420 / 96 is
  // about 4.4, held to 4. A dpi of 0 means unknown, and then the size decides.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(DebugOverlay::ScaleFor(c.width, c.height, c.dpi), c.scale) << c.width << "x" << c.height << " at " << c.dpi;
  }
}

}  // namespace
