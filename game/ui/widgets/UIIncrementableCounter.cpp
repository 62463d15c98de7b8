/*
 * Counts a label towards a target in Update and rewrites the text only when the whole number
 * changes. SetTargetValue starts a run; Init makes the target and the shown value equal, the state
 * in which Update does nothing.
 */
#include "game/ui/widgets/UIIncrementableCounter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/TextFormat.h"

namespace Toolkit {

void UIIncrementableCounter::Init(int64_t value) {
  targetValue = value;
  lastTargetChangeValue = value;
  SetCurrentValue(value);
}

std::string UIIncrementableCounter::FormatValue(int64_t value) const {
  if (strFormat.empty()) return std::to_string(value);
  const FormatArg args[] = {value};  // on the stack: a counter runs every frame it counts
  const LocalizationManager* loc = localized ? LocalizationManager::Instance() : nullptr;
  if (loc) return loc->LocalizeFormat(strFormat, args);
  std::string out;
  // A format that cannot be applied is shown as it stands.
  if (!TextFormat::Format(strFormat, args, out)) return strFormat;
  return out;
}

void UIIncrementableCounter::SetCurrentValue(int64_t value) {
  currentValue_ = value;
  if (TextWrapper* label = text.Get()) label->SetText(FormatValue(value));
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
  if (value == targetValue) return;
  if (Animator* a = animator.Get(); a && a->node().ActiveSelf()) {
    const bool up = value > targetValue;
    a->ResetTrigger(up ? "Decrement" : "Increment");
    a->SetTrigger(up ? "Increment" : "Decrement");
  }
  targetValue = value;
  lastTargetChangeTime = Time::unscaledTime;
  // A change in mid-count goes on from the number on screen, not from the old target.
  lastTargetChangeValue = currentValue_;
}

void UIIncrementableCounter::Update() {
  if (targetValue == currentValue_) return;
  const float t = Time::unscaledTime - lastTargetChangeTime;
  // Tested before the division below: with incDuration 0 the run either ends here or is still in
  // its delay.
  if (t >= delay + incDuration) {
    SetCurrentValue(targetValue);
    return;
  }
  if (t < delay) return;
  // With delay 1 and incDuration 2, t = 2 gives r = 0.5, so a run from 10 to 20 shows 15.
  const float r = std::clamp((t - delay) / incDuration, 0.0f, 1.0f);
  const float shown = r * static_cast<float>(targetValue - lastTargetChangeValue) + static_cast<float>(lastTargetChangeValue);
  const auto value = static_cast<int64_t>(shown);  // towards zero
  if (value != currentValue_) SetCurrentValue(value);
}

}  // namespace Toolkit
