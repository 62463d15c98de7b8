/*
 * Answers input queries from one shared State that InputSystem rewrites in BeginFrame, so between
 * frames the answers change only through SetTextInputWanted and Reset.
 */
#include "engine/input/Input.h"

#include <array>
#include <cassert>

#include "engine/input/InputState.h"

Input::State& Input::Mutable() {
  static State state;
  return state;
}

int Input::TouchCount() { return Mutable().touchCount; }

Touch Input::GetTouch(int index) {
  const State& s = Mutable();
  assert(index >= 0 && index < s.touchCount && "GetTouch index out of range; check TouchCount() first");
  // With asserts compiled out, a bad index gets a default Touch, whose phase is BEGAN.
  if (index < 0 || index >= s.touchCount) return {};
  return s.touches[static_cast<std::size_t>(index)];
}

const Touch* Input::FirstTouch() {
  const State& s = Mutable();
  return s.touchCount > 0 ? &s.touches[0] : nullptr;
}

bool Input::BackKeyDown() { return Mutable().backDown; }
const std::string& Input::TypedText() { return Mutable().typed; }
int Input::BackspaceCount() { return Mutable().backspaces; }
bool Input::SubmitDown() { return Mutable().submit; }
void Input::SetTextInputWanted(bool wanted) { Mutable().textInputWanted = wanted; }
bool Input::TextInputWanted() { return Mutable().textInputWanted; }
Vector2 Input::MousePosition() { return Mutable().mousePosition; }
bool Input::GetMouseButton() { return Mutable().mouseHeld; }
bool Input::GetMouseButtonDown() { return Mutable().mouseDown; }
bool Input::GetMouseButtonUp() { return Mutable().mouseUp; }

// Also drops the text input request, which BeginFrame leaves alone. The input system keeps its own
// slots, so a first finger still held is published again at the next BeginFrame.
void Input::Reset() { Mutable() = State{}; }
