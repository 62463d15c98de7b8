#pragma once
// Turns the first touch into input events, which the level controller listens to: down when
// a finger goes down away from the interface's buttons, move every frame it is held, up on
// release and cancel otherwise (no touch, a touch the system cancelled, pause, focus).
// A reference point is kept where the finger went down; the offset from it gives a direction
// and a strength. Only touch 0 is ever read. One in the scene; main thread.
//
//   idle --accepted touch-down--> held --release (InputUp)--> idle
//                                 held --cancel, pause, focus (InputCancel)--> idle
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/Reflector.h"

class InputController : public Behaviour {
 public:
  bool alwaysMaxSpeed = true;         // send the unit direction, not the scaled vector
  float maxScreenRatio = 0.1f;        // of screen height: full strength
  float deadZoneRatio = 0.01f;        // of screen height: strength 0 below
  float outsideDeadZoneRatio = 0.1f;  // of screen height: how far the reference may lag
  bool followFinger = true;           // re-set at every touch-down from the joystick setting

  // The player's joystick setting, read at every touch-down; unset, it is off. The
  // application hands it over.
  std::function<bool()> joystickSetting;

  Event<> onInputDown;
  Event<Vector2> onInputMove;
  Event<> onInputUp;
  Event<> onInputCancel;

  bool downValid() const { return downValid_; }
  Vector2 lastMove() const { return lastMove_; }  // direction x strength, for the joystick
  Vector2 refMouse() const { return refMouse_; }  // screen pixels

  void CancelInput();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  static void Reflect(Reflector<InputController>& r) {
    r.Field("alwaysMaxSpeed", &InputController::alwaysMaxSpeed)
        .Field("maxScreenRatio", &InputController::maxScreenRatio)
        .Field("deadZoneRatio", &InputController::deadZoneRatio)
        .Field("outsideDeadZoneRatio", &InputController::outsideDeadZoneRatio)
        .Field("followFinger", &InputController::followFinger);
  }

 private:
  void Held(Vector2 p);

  bool downValid_ = false;
  Vector2 lastMove_{};
  Vector2 refMouse_{};
};
