#pragma once
// Touches driven by code (tests, the autoplay bot). They go through the same queue and
// phase rules as a player's fingers. Each call takes effect at the next frame's input.
//
//   ScriptedTouches touch;                 // uses the live input system
//   touch.Down({360, 400}); loop.Frame(dt); // touch 0 BEGAN
//   touch.MoveTo({380, 500}); ...           // MOVED, then STATIONARY while still
//   touch.Up();                             // ENDED
#include <array>
#include <string_view>

#include "engine/core/math/Vector2.h"
#include "engine/input/InputEvent.h"

class InputSystem;

class ScriptedTouches {
 public:
  ScriptedTouches();  // the live input system; asserts there is one
  explicit ScriptedTouches(InputSystem& input) : input_(&input) {}

  // Touch-screen fingers; finger 0 by default.
  void Down(Vector2 position, int finger = 0);
  void MoveTo(Vector2 position, int finger = 0);
  void Up(int finger = 0);
  void Cancel(int finger = 0);
  // Mouse: button down, motion, button up.
  void MouseDown(Vector2 position);
  void MouseMove(Vector2 position);
  void MouseUp();
  void LoseFocus();
  void PressBack();
  // Keyboard text for a focused text field (longer text is sent in pieces).
  void Type(std::string_view utf8);
  void PressBackspace();
  void PressSubmit();

  // Where the finger (or the mouse, -1) was last put.
  Vector2 LastPosition(int finger = 0) const;

 private:
  static constexpr int MOUSE = -1;
  void Send(InputEventType type, PointerSource source, long long id, Vector2 p);
  Vector2& Last(int finger);

  InputSystem* input_;
  std::array<Vector2, 11> last_{};  // the mouse, then fingers 0..9
};
