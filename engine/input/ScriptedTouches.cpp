/*
 * Builds input events from code and puts them in an InputSystem's queue, where they wait for its
 * BeginFrame. Pointer calls go through Send, which also records the position, so that Up, Cancel
 * and MouseUp can send their event from where the pointer was last put. Without an input system
 * nothing is sent or recorded.
 */
#include "engine/input/ScriptedTouches.h"

#include <algorithm>

#include <cassert>

#include "engine/input/InputSystem.h"

ScriptedTouches::ScriptedTouches() : input_(InputSystem::Instance()) {
  assert(input_ && "ScriptedTouches needs a live InputSystem; create one and add it to the frame loop");
}

Vector2& ScriptedTouches::Last(int finger) {
  // Mouse -1 maps to 0 and fingers 0 to 9 map to 1 to 10. Numbers outside that range share the
  // nearest end, so finger 12 reads and writes the position of finger 9.
  const int i = finger < 0 ? 0 : (finger > 9 ? 10 : finger + 1);
  return last_[static_cast<std::size_t>(i)];
}

Vector2 ScriptedTouches::LastPosition(int finger) const { return const_cast<ScriptedTouches*>(this)->Last(finger); }

void ScriptedTouches::Send(InputEventType type, PointerSource source, long long id, Vector2 p) {
  if (!input_) return;
  input_->Queue({type, source, id, p});
  // The mouse is sent with id 0, which would land on finger 0's entry, so it is stored under MOUSE
  // instead.
  Last(source == PointerSource::MOUSE ? MOUSE : static_cast<int>(id)) = p;
}

void ScriptedTouches::Down(Vector2 p, int finger) { Send(InputEventType::POINTER_DOWN, PointerSource::TOUCH, finger, p); }
void ScriptedTouches::MoveTo(Vector2 p, int finger) { Send(InputEventType::POINTER_MOVE, PointerSource::TOUCH, finger, p); }
void ScriptedTouches::Up(int finger) { Send(InputEventType::POINTER_UP, PointerSource::TOUCH, finger, Last(finger)); }
void ScriptedTouches::Cancel(int finger) { Send(InputEventType::POINTER_CANCEL, PointerSource::TOUCH, finger, Last(finger)); }
void ScriptedTouches::MouseDown(Vector2 p) { Send(InputEventType::POINTER_DOWN, PointerSource::MOUSE, 0, p); }
void ScriptedTouches::MouseMove(Vector2 p) { Send(InputEventType::POINTER_MOVE, PointerSource::MOUSE, 0, p); }
void ScriptedTouches::MouseUp() { Send(InputEventType::POINTER_UP, PointerSource::MOUSE, 0, Last(MOUSE)); }
void ScriptedTouches::LoseFocus() {
  if (input_) input_->Queue({InputEventType::FOCUS_LOST, PointerSource::TOUCH, 0, {}});
}
void ScriptedTouches::PressBack() {
  if (input_) input_->Queue({InputEventType::BACK, PointerSource::TOUCH, 0, {}});
}

void ScriptedTouches::Type(std::string_view utf8) {
  if (!input_) return;
  // Pieces end on character boundaries, as the platform's text events do.
  while (!utf8.empty()) {
    InputEvent e{InputEventType::TEXT, PointerSource::TOUCH, 0, {}};
    // At most 31 bytes, which leaves the zero-filled last byte as the terminator. With three-byte
    // characters, byte 31 is a continuation byte, so the loop below steps back to 30, which is ten
    // whole characters.
    std::size_t n = std::min(utf8.size(), sizeof(e.text) - 1);
    while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    utf8.copy(e.text, n);
    input_->Queue(e);
    utf8.remove_prefix(n);
  }
}

void ScriptedTouches::PressBackspace() {
  if (input_) input_->Queue({InputEventType::BACKSPACE, PointerSource::TOUCH, 0, {}});
}

void ScriptedTouches::PressSubmit() {
  if (input_) input_->Queue({InputEventType::SUBMIT, PointerSource::TOUCH, 0, {}});
}
