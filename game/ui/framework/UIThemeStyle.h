#pragma once
// Gives the label and the image of its node the theme's colour and type size, when the
// node first becomes active, so designer data names roles ("ACCENT", "BUTTON") rather
// than numbers. NONE leaves that property as the data has it; `outline` gives the label
// the theme's outline.
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"
#include "game/ui/framework/UITheme.h"

class UIThemeStyle : public Behaviour {
 public:
  const UITheme* theme = nullptr;
  ThemeColor color = ThemeColor::NONE;
  ThemeTextSize textSize = ThemeTextSize::NONE;
  bool outline = false;  // a label over the 3D world: the theme's dark outline

  void Apply();
  // Applied as the label is made too, so that one first shown in play has its outline's room.
  void PrepareForPlay() override;
  void Awake() override { Apply(); }

  static void Reflect(Reflector<UIThemeStyle>& r) {
    r.Field("theme", &UIThemeStyle::theme).Field("color", &UIThemeStyle::color).Field("textSize", &UIThemeStyle::textSize)
        .Field("outline", &UIThemeStyle::outline);
  }
};
