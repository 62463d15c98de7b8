#pragma once
// The weapon wheel: the weapon it hands out (weaponToWin) is decided by the main menu
// before the spin. Show fills the slots with unlocked weapons (the won one on at least one
// slot), waits a quarter of a second, then spins for a random time along spinCurve and
// stops with the won weapon's slot under the arrow, off-centre by at most
// offsetRatioSafeForArrow of half a slot. Then the won weapon becomes current and
// WheelDidStopEvent fires; the main menu hides the wheel. The spin runs on the game clock.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/UIMenu.h"

class WeaponDef;

class UIWeaponChoice : public UIMenu {
 public:
  UIWeaponChoice();

  Event<> WheelDidStopEvent;
  const WeaponDef* weaponToWin = nullptr;
  float RandomAngleOffsetMax = 180.0f;  // kept for the designer; it does not change the outcome
  float finalRotation = 130.0f;         // wheel angle (degrees) with slot 0 under the arrow
  Vector2 timeToSpinRange{2.0f, 4.0f};  // seconds, min and max
  AnimationCurve spinCurve;             // elapsed fraction -> fraction of the turn; ends at 1
  float offsetRatioSafeForArrow = 0.9f;
  std::vector<Ref<Image>> rewardSlots;  // in angular order, slot k at k * 360 / n degrees
  Random random;
  Ref<Node> movingWheel;

  float totalTimeForWheelToSpin = 1.0f;
  float timeLeftForWheelSpinning = 0.0f;
  float initialRotation = 0.0f;
  float finalOffsetRotation = 0.0f;

  void Show() override;
  void SpinWheel();
  void WheelDidStop();
  bool IsSpinning() const { return timeLeftForWheelSpinning > 0.0f; }
  // The wheel's angle about z, degrees.
  float WheelAngle() const;

  void Update() override;

  static void Reflect(Reflector<UIWeaponChoice>& r) {
    r.Field("RandomAngleOffsetMax", &UIWeaponChoice::RandomAngleOffsetMax)
        .Field("finalRotation", &UIWeaponChoice::finalRotation)
        .Field("timeToSpinRange", &UIWeaponChoice::timeToSpinRange)
        .Field("spinCurve", &UIWeaponChoice::spinCurve)
        .Field("offsetRatioSafeForArrow", &UIWeaponChoice::offsetRatioSafeForArrow)
        .Field("rewardSlots", &UIWeaponChoice::rewardSlots)
        .Field("movingWheel", &UIWeaponChoice::movingWheel);
  }

 private:
  void SetWeaponImages();
  void SetWheelAngle(float degrees);
  Routine SpinAfterDelay();
};
