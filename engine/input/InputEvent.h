#pragma once
// A raw event from the platform (touch screen, mouse, keys, focus) or from a script. The
// input system turns a queue of them into each frame's touches.
#include "engine/core/math/Vector2.h"

enum class InputEventType {
  POINTER_DOWN,    // a finger or the left mouse button went down
  POINTER_MOVE,    // it moved (mouse motion without the button only moves the cursor)
  POINTER_UP,
  POINTER_CANCEL,  // the system took the touch away
  FOCUS_LOST,      // every touch is cancelled
  BACK,            // Escape on desktop, the back button on phones
  TEXT,            // characters typed (UTF-8 in `text`), for a focused text field
  BACKSPACE,       // delete the character before the caret
  SUBMIT,          // Enter / the keyboard's done key
};

enum class PointerSource { MOUSE, TOUCH };

struct InputEvent {
  InputEventType type = InputEventType::POINTER_MOVE;
  PointerSource source = PointerSource::MOUSE;
  long long pointerId = 0;  // platform finger id; the mouse is 0
  Vector2 position{};       // pixels, origin bottom left
  char text[32] = {};       // TEXT: NUL-terminated UTF-8
};
