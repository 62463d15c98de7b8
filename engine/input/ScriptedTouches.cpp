#include "engine/input/ScriptedTouches.h"

#include <cassert>

#include "engine/input/InputSystem.h"

ScriptedTouches::ScriptedTouches() : input_(InputSystem::Instance()) {
  assert(input_ && "ScriptedTouches needs a live InputSystem; create one and add it to the frame loop");
}

void ScriptedTouches::Send(InputEventType type, PointerSource source, long long id, Vector2 p) {
  if (!input_) return;
  input_->Queue({type, source, id, p});
  last_ = p;
}

void ScriptedTouches::Down(Vector2 p, int finger) { Send(InputEventType::POINTER_DOWN, PointerSource::TOUCH, finger, p); }
void ScriptedTouches::MoveTo(Vector2 p, int finger) { Send(InputEventType::POINTER_MOVE, PointerSource::TOUCH, finger, p); }
void ScriptedTouches::Up(int finger) { Send(InputEventType::POINTER_UP, PointerSource::TOUCH, finger, last_); }
void ScriptedTouches::Cancel(int finger) { Send(InputEventType::POINTER_CANCEL, PointerSource::TOUCH, finger, last_); }
void ScriptedTouches::MouseDown(Vector2 p) { Send(InputEventType::POINTER_DOWN, PointerSource::MOUSE, 0, p); }
void ScriptedTouches::MouseMove(Vector2 p) { Send(InputEventType::POINTER_MOVE, PointerSource::MOUSE, 0, p); }
void ScriptedTouches::MouseUp() { Send(InputEventType::POINTER_UP, PointerSource::MOUSE, 0, last_); }
void ScriptedTouches::LoseFocus() { Send(InputEventType::FOCUS_LOST, PointerSource::TOUCH, 0, last_); }
void ScriptedTouches::PressBack() { Send(InputEventType::BACK, PointerSource::TOUCH, 0, last_); }
