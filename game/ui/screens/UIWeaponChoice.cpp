/*
 * Runs the wheel in three stages: Show normalises the angle and deals out the pictures, SpinWheel
 * works out the whole turn in advance, and Update plays it back along the curve until the time
 * runs out. The pictures must be dealt before SpinWheel, which finds the winning slot by looking
 * for the won weapon's sprite.
 */
#include "game/ui/screens/UIWeaponChoice.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/toolkit/RandomExtensions.h"
#include "game/ui/screens/WeaponShuffle.h"
#include "game/weapons/WeaponDef.h"

UIWeaponChoice::UIWeaponChoice() : random(Random::FromClock()) {}

float UIWeaponChoice::WheelAngle() const {
  const Node* wheel = movingWheel.Get();
  return wheel ? wheel->transform.LocalEulerAngles().z : 0.0f;
}

void UIWeaponChoice::SetWheelAngle(float degrees) {
  if (Node* wheel = movingWheel.Get()) wheel->transform.SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void UIWeaponChoice::Show() {
  UIMenu::Show();
  float a = std::fmod(WheelAngle(), 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  if (a < 0.0f) a += 360.0f;
  initialRotation = a;
  SetWheelAngle(initialRotation);
  SetWeaponImages();
  StartRoutine(SpinAfterDelay());
}

Routine UIWeaponChoice::SpinAfterDelay() {
  co_await WaitForSeconds(0.25f);
  SpinWheel();
}

void UIWeaponChoice::SetWeaponImages() {
  AppController* app = appController.Get();
  if (!app || !weaponToWin || rewardSlots.empty()) return;
  std::vector<const WeaponDef*> list = app->WeaponController().GetUnlockedList();
  std::erase(list, weaponToWin);
  const std::size_t n = rewardSlots.size();
  // Leaves one place for the won weapon: with 4 slots and 6 other weapons, 3 random ones are
  // dropped and the won one makes 4. The empty-slots return above keeps n - 1 from wrapping round.
  while (list.size() > n - 1) {
    list.erase(list.begin() + Toolkit::RandomExtensions::ListIndex(random, list));
  }
  list.push_back(weaponToWin);
  WeaponShuffle::Shuffle(list);
  std::vector<const WeaponDef*> pool = list;
  for (const Ref<Image>& slot : rewardSlots) {
    const int i = Toolkit::RandomExtensions::ListIndex(random, pool);
    if (Image* image = slot.Get()) image->sprite = pool[static_cast<std::size_t>(i)]->GetThumbnail();
    pool.erase(pool.begin() + i);
    // Refilling only once the pool is empty puts each weapon on a slot before one repeats. The
    // list is no longer than the slots, so the won weapon is always dealt.
    if (pool.empty()) pool = list;
  }
}

void UIWeaponChoice::SpinWheel() {
  const float a = WheelAngle();
  initialRotation = a - std::ceil(a / 360.0f) * 360.0f;
  if (initialRotation < 0.0f) initialRotation += 360.0f;
  const std::size_t n = rewardSlots.size();
  const Sprite* won = weaponToWin ? weaponToWin->GetThumbnail() : nullptr;
  std::size_t index = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Image* image = rewardSlots[k].Get();
    // The won weapon may be on several slots; the first match counts, and slot 0 is used if there
    // is none.
    if (image && image->sprite == won) {
      index = k;
      break;
    }
  }
  const float slotAngle = n > 0 ? 360.0f / static_cast<float>(n) : 360.0f;
  // With 8 slots and a ratio of 0.9 this is 20.25 degrees, inside the 22.5 of half a slot.
  const float h = slotAngle * 0.5f * offsetRatioSafeForArrow;
  const float jitter = Toolkit::RandomExtensions::MinMax(random, -h, h);
  // The turn is relative to the starting angle. With 8 slots, index 2, finalRotation 130 and a
  // start of 30, it is 90 + 100 = 190 plus jitter, which ends at 220, two slots past 130.
  finalOffsetRotation = slotAngle * static_cast<float>(index) + (finalRotation - initialRotation) + jitter;
  SetWheelAngle(initialRotation);
  totalTimeForWheelToSpin = timeLeftForWheelSpinning =
      Toolkit::RandomExtensions::MinMax(random, timeToSpinRange.x, timeToSpinRange.y);
}

void UIWeaponChoice::Update() {
  if (timeLeftForWheelSpinning <= 0.0f) return;
  if (timeLeftForWheelSpinning != totalTimeForWheelToSpin) {
    const float ratio = (totalTimeForWheelToSpin - timeLeftForWheelSpinning) / totalTimeForWheelToSpin;
    Log::Info(fmt::format("ratio: {}", ratio));
    SetWheelAngle(initialRotation + finalOffsetRotation * spinCurve.Evaluate(ratio));
  }
  timeLeftForWheelSpinning -= Time::deltaTime;
  if (timeLeftForWheelSpinning <= 0.0f) WheelDidStop();
}

void UIWeaponChoice::WheelDidStop() {
  // The weapon is set before the event fires, so listeners run after the change.
  if (AppController* app = appController.Get(); app && weaponToWin) app->WeaponController().SetCurrentValue(*weaponToWin);
  WheelDidStopEvent.Invoke();
}
