#pragma once
// An integer label that counts to its target: after `delay` seconds it runs from the value
// shown at the last target change to the target over `incDuration` seconds, on the
// unscaled clock (counters run while the game is paused). A rise sets the animator's
// trigger "Increment", a fall "Decrement". The text is the value in decimal, or
// `strFormat` with it as {0} (a localisation key when `localized`).
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/widgets/TextWrapper.h"

namespace Toolkit {

class UIIncrementableCounter : public Behaviour {
 public:
  float delay = 0.0f;         // seconds [Limit: >= 0]
  float incDuration = 0.1f;   // seconds [Limit: >= 0]
  Ref<Animator> animator;     // optional
  Ref<TextWrapper> text;      // optional
  bool localized = false;
  std::string strFormat;      // one argument; empty: plain decimal
  int64_t targetValue = 0;
  float lastTargetChangeTime = 0.0f;
  int64_t lastTargetChangeValue = 0;

  int64_t CurrentValue() const { return currentValue_; }
  // Shows the value at once, without counting.
  void Init(int64_t value);
  void SetCurrentValue(int64_t value);
  void SetTargetValue(int64_t value);
  // What the label shows for a value.
  std::string FormatValue(int64_t value) const;

  void Update() override;

  static void Reflect(Reflector<UIIncrementableCounter>& r) {
    r.Field("delay", &UIIncrementableCounter::delay)
        .Field("incDuration", &UIIncrementableCounter::incDuration)
        .Field("animator", &UIIncrementableCounter::animator)
        .Field("text", &UIIncrementableCounter::text)
        .Field("localized", &UIIncrementableCounter::localized)
        .Field("strFormat", &UIIncrementableCounter::strFormat);
  }

 private:
  int64_t currentValue_ = 0;
};

}  // namespace Toolkit
