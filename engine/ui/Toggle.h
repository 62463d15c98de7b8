#pragma once
// An on/off widget: a click flips `isOn` and fires `onValueChanged(isOn)`; `graphic`
// (the check mark) is shown exactly while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Fires onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& data) override;
  void OnEnable() override;

  static void Reflect(Reflector<Toggle>& r) {
    r.Field("isOn", &Toggle::isOn_).Field("graphic", &Toggle::graphic);
  }

 private:
  void ShowGraphic();

  bool isOn_ = true;
};
