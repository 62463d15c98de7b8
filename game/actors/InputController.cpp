/*
 * Runs the first touch through a small state machine in Update: an accepted press sets downValid_,
 * a release or cancel clears it, and Held turns the finger's offset from refMouse_ into a move.
 * Each outcome goes to the CoreController first, if there is one, and then to the matching event.
 */
#include "game/actors/InputController.h"

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/ui/framework/UIUtils.h"
#include "game/app/AppSettings.h"
#include "game/level/CoreController.h"

namespace {
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void InputController::Update() {
  const Touch* touch = Input::FirstTouch();
  Vector2 p = touch ? touch->position : Vector2::Zero();
  if (touch && touch->phase == TouchPhase::BEGAN && !Toolkit::UIUtils::IsInputBlocked(p)) {
    downValid_ = true;
    refMouse_ = p;
    lastMove_ = Vector2::Zero();
    if (CoreController* c = core.Get()) c->InputDown();
    onInputDown.Invoke();
    AppSettings* settings = AppSettings::Instance();
    followFinger = !(settings && settings->JoystickEnabled());
    return;
  }
  if (downValid_ && touch && (touch->phase == TouchPhase::MOVED || touch->phase == TouchPhase::STATIONARY)) {
    Held(p);
  } else if (downValid_ && touch && touch->phase == TouchPhase::ENDED) {
    downValid_ = false;
    if (CoreController* c = core.Get()) c->InputUp();
    onInputUp.Invoke();
  } else {
    // Also reached in every frame without a touch, and while a finger that came down on the
    // interface stays there, so cancel repeats and listeners must bear that.
    CancelInput();
  }
}

void InputController::Held(Vector2 p) {
  float h = static_cast<float>(Screen::height);
  Vector2 delta = p - refMouse_;
  float d = Length(delta);
  Vector2 dir = d > 1e-5f ? delta / d : Vector2::Zero();
  float lag = outsideDeadZoneRatio * h;
  // The reference is dragged behind the finger: on a screen 1000 high with ratio 0.1, a finger 150
  // away pulls it 50 closer, leaving 100.
  if (d > lag && followFinger) refMouse_ = p - dir * lag;
  float dead = deadZoneRatio * h;
  // With a height of 1000 and ratios 0.1 and 0.01, the range is 90, so an offset of 55 gives
  // strength 0.5.
  float range = maxScreenRatio * h - dead;
  // A zero range (designer data with both ratios equal) saturates at once past the dead zone.
  float s = range > 0.0f ? Mathf::Clamp01((d - dead) / range) : (d > dead ? 1.0f : 0.0f);
  lastMove_ = dir * s;
  Vector2 move = alwaysMaxSpeed ? dir : dir * s;
  if (CoreController* c = core.Get()) c->InputMove(move);
  onInputMove.Invoke(move);
}

void InputController::CancelInput() {
  downValid_ = false;
  if (CoreController* c = core.Get()) c->InputCancel();
  onInputCancel.Invoke();
}

void InputController::OnApplicationPause(bool /*paused*/) { CancelInput(); }

void InputController::OnApplicationFocus(bool /*focused*/) { CancelInput(); }
