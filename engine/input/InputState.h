#pragma once
// What Input answers, written by the input system once a frame. Internal to the module.
#include <array>
#include <string>

#include "engine/input/Input.h"

struct Input::State {
  std::array<Touch, Input::MAX_TOUCHES> touches{};
  int touchCount = 0;
  bool backDown = false;
  Vector2 mousePosition{};
  bool mouseHeld = false;
  bool mouseDown = false;
  bool mouseUp = false;
  std::string typed;
  int backspaces = 0;
  bool submit = false;
  bool textInputWanted = false;
};
