#pragma once
// Plays a sound each time a button is clicked. Put it beside any Button in a UI template:
//   { "$type": "ButtonSFX", "sfx": { "clip": "audio/ButtonPress", "group": "audio/SFX" } }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/toolkit/SFX.h"

namespace Toolkit {

class ButtonSFX : public Behaviour {
 public:
  Ref<Button> button;  // the button on its own node when unset
  SFX sfx;

  void Awake() override {
    if (!button) button = node().GetComponent<Button>();
    if (Button* b = button.Get()) b->onClick.Subscribe(this, [this] { sfx.Play(&node()); });
  }

  static void Reflect(Reflector<ButtonSFX>& r) { r.Field("button", &ButtonSFX::button).Field("sfx", &ButtonSFX::sfx); }
};

}  // namespace Toolkit
