/*
 * Moves a bar towards a target level and value, a step per frame. Update settles the level first
 * and only then the value within it; each change of the shown value passes through SetRawValue,
 * which drives the anchor and the image.
 */
#include "game/ui/widgets/UIIncrementableGauge.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Toolkit {

void UIIncrementableGauge::Awake() {
  currentLevel = 0;
  targetValue = 0.0f;
  SetRawValue(0.0f);
}

void UIIncrementableGauge::SetRawValue(float value) {
  currentValue_ = value;
  // Only the visuals are limited to 0..1; currentValue_ keeps the value as given.
  const float c = std::clamp(value, 0.0f, 1.0f);
  if (RectTransform* rect = gaugeRect.Get()) {
    Vector2 max = rect->AnchorMax();
    rect->SetAnchorMax({x ? c : max.x, y ? c : max.y});
  }
  if (Image* image = gaugeImage.Get()) image->fillAmount = c * imageMaxFillRatio;
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
  if (value == targetValue && level == targetLevel) return;
  targetValue = std::clamp(value, 0.0f, 1.0f);
  targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
  targetValue = value;
  currentLevel = targetLevel = level;
  SetRawValue(value);
}

bool UIIncrementableGauge::IncValueToTarget(float t, float s) {
  const float d = Time::deltaTime * s;
  float next = 0.0f;
  // The min and max stop the step at t itself, so the equality test that ends a level is exact.
  if (t >= currentValue_) {
    next = std::min(currentValue_ + d, t);
  } else {
    next = std::max(currentValue_ - d, t);
  }
  SetRawValue(next);
  return next == t;
}

void UIIncrementableGauge::Update() {
  if (currentLevel > targetLevel) {
    if (!smoothLevelDown) {
      --currentLevel;
      SetRawValue(targetValue);
    } else if (IncValueToTarget(0.0f, levelincSpeed)) {
      --currentLevel;
      // Going from level 3 at 0.4 to level 2 at 0.7, the bar empties to 0, restarts full at 1 and
      // then falls to 0.7.
      SetRawValue(1.0f);
    }
  } else if (currentLevel < targetLevel) {
    if (!smoothLevelUp) {
      ++currentLevel;
      SetRawValue(targetValue);
    } else if (IncValueToTarget(1.0f, levelincSpeed)) {
      ++currentLevel;
      SetRawValue(0.0f);
    }
  } else if (currentValue_ != targetValue) {
    IncValueToTarget(targetValue, currentValue_ < targetValue ? incSpeed : decSpeed);
  }
}

}  // namespace Toolkit
