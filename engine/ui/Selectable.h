#pragma once
// Base of the widgets a finger can press: an interactable switch and a colour tint of
// the target graphic by state (normal, pressed, disabled). A widget is interactable
// when its own switch is on and every canvas group above it allows interaction.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Color.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the graphic on the same node
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(Reflector<Selectable>& r) {
    r.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
  }

 protected:
  Graphic* Target() const;

 private:
  bool pressed_ = false;
};
