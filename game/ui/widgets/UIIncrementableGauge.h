#pragma once
// A 0-to-1 bar with levels that moves towards its target at set speeds (units of the
// range per second, game clock). It drives the maximum anchor of `gaugeRect` (the axes
// chosen by x and y) and the fill amount of `gaugeImage` (times imageMaxFillRatio). A
// change of level fills (or empties) the bar once per level, or jumps without smoothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit {

enum class GaugeDirection { HORIZONTAL = 0, VERTICAL = 1 };

class UIIncrementableGauge : public Behaviour {
 public:
  float incSpeed = 1.0f;
  float decSpeed = 1.0f;
  float levelincSpeed = 1.0f;
  Ref<RectTransform> gaugeRect;  // optional
  Ref<Image> gaugeImage;         // optional
  float imageMaxFillRatio = 1.0f;
  bool x = true;
  bool y = false;
  bool smoothLevelUp = true;
  bool smoothLevelDown = true;
  int currentLevel = 0;
  int targetLevel = 0;
  float targetValue = 0.0f;  // [Limit: 0..1] when set through SetTargetValue

  float CurrentValue() const { return currentValue_; }
  void SetTargetValue(float value, int level);
  // Jumps: level and value at once (the value is not clamped).
  void QuickResetToLevel(int level, float value);
  void SetRawValue(float value);

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIIncrementableGauge>& r) {
    r.Field("incSpeed", &UIIncrementableGauge::incSpeed)
        .Field("decSpeed", &UIIncrementableGauge::decSpeed)
        .Field("levelincSpeed", &UIIncrementableGauge::levelincSpeed)
        .Field("gaugeRect", &UIIncrementableGauge::gaugeRect)
        .Field("gaugeImage", &UIIncrementableGauge::gaugeImage)
        .Field("imageMaxFillRatio", &UIIncrementableGauge::imageMaxFillRatio)
        .Field("x", &UIIncrementableGauge::x)
        .Field("y", &UIIncrementableGauge::y)
        .Field("smoothLevelUp", &UIIncrementableGauge::smoothLevelUp)
        .Field("smoothLevelDown", &UIIncrementableGauge::smoothLevelDown);
  }

 private:
  // One step towards t at speed s; answers whether t was reached.
  bool IncValueToTarget(float t, float s);

  float currentValue_ = 0.0f;
};

}  // namespace Toolkit
