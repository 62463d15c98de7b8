#pragma once
// This frame's touches, mouse and back key, as the input system left them at the start of
// the frame. Only the first finger down is touch 0; a finger that goes down while another
// is held is reported after it (index 1 and up) and never becomes touch 0: once the first
// finger has lifted, TouchCount() is 0 until every finger is up, and the next finger down
// is the new touch 0. The mouse acts as a finger while its left button is held.
//
// Main thread only. Reads never allocate.
#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/input/Touch.h"

class Input {
 public:
  static constexpr int MAX_TOUCHES = 10;

  static int TouchCount();
  // [Limit: 0 <= index < TouchCount()]
  static Touch GetTouch(int index);
  // Touch 0, or null when no finger counts as the first.
  static const Touch* FirstTouch();

  // The back key went down since the last frame.
  static bool BackKeyDown();

  // Keyboard text since the last frame, for a focused text field: the characters typed
  // (UTF-8), how many backspaces, and whether Enter was pressed.
  static const std::string& TypedText();
  static int BackspaceCount();
  static bool SubmitDown();
  // A text field asks for the platform's keyboard / text input while it has focus.
  static void SetTextInputWanted(bool wanted);
  static bool TextInputWanted();

  static Vector2 MousePosition();
  static bool GetMouseButton();      // the left button is held
  static bool GetMouseButtonDown();  // went down since the last frame
  static bool GetMouseButtonUp();

  // Forget every touch and key (tests, scene changes).
  static void Reset();

 private:
  friend class InputSystem;
  struct State;
  static State& Mutable();
};
