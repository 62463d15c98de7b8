#pragma once
// The look every screen shares, as designer data (assets/ui/Theme.json): the palette, the
// type sizes on the 1080 x 1920 reference canvas, the corner radius of buttons and panels,
// spacing and the durations of motion. Screens read it through UIThemeStyle on their
// labels and images, or directly for what they draw themselves.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/Asset.h"
#include "engine/data/Color.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"

enum class ThemeColor {
  NONE, BACKGROUND, ACCENT, BUY, DANGER, CURRENCY, PANEL, PANEL_FRAME, TEXT_DARK, TEXT_LIGHT, TEXT_OUTLINE, BACKDROP,
  DISABLED
};

template <>
struct EnumTraits<ThemeColor> {
  static constexpr std::array<std::pair<ThemeColor, std::string_view>, 13> entries{{
      {ThemeColor::NONE, "NONE"},
      {ThemeColor::BACKGROUND, "BACKGROUND"},
      {ThemeColor::ACCENT, "ACCENT"},
      {ThemeColor::BUY, "BUY"},
      {ThemeColor::DANGER, "DANGER"},
      {ThemeColor::CURRENCY, "CURRENCY"},
      {ThemeColor::PANEL, "PANEL"},
      {ThemeColor::PANEL_FRAME, "PANEL_FRAME"},
      {ThemeColor::TEXT_DARK, "TEXT_DARK"},
      {ThemeColor::TEXT_LIGHT, "TEXT_LIGHT"},
      {ThemeColor::TEXT_OUTLINE, "TEXT_OUTLINE"},
      {ThemeColor::BACKDROP, "BACKDROP"},
      {ThemeColor::DISABLED, "DISABLED"},
  }};
};

enum class ThemeTextSize { NONE, TITLE, HEADING, BUTTON, BODY, SMALL };

template <>
struct EnumTraits<ThemeTextSize> {
  static constexpr std::array<std::pair<ThemeTextSize, std::string_view>, 6> entries{{
      {ThemeTextSize::NONE, "NONE"},
      {ThemeTextSize::TITLE, "TITLE"},
      {ThemeTextSize::HEADING, "HEADING"},
      {ThemeTextSize::BUTTON, "BUTTON"},
      {ThemeTextSize::BODY, "BODY"},
      {ThemeTextSize::SMALL, "SMALL"},
  }};
};

class UITheme final : public Asset {
 public:
  Color background{0.66f, 0.85f, 0.95f, 1};
  Color accent{1.0f, 0.62f, 0.1f, 1};
  Color buy{0.3f, 0.75f, 0.3f, 1};
  Color danger{0.9f, 0.25f, 0.2f, 1};
  Color currency{1.0f, 0.8f, 0.15f, 1};
  Color panel = Color::White();
  Color panelFrame{0.1f, 0.14f, 0.24f, 0.35f};
  Color textDark{0.12f, 0.16f, 0.27f, 1};
  Color textLight = Color::White();
  Color textOutline{0.08f, 0.1f, 0.18f, 0.9f};
  Color backdrop{0, 0, 0, 0.55f};
  Color disabled{0.7f, 0.7f, 0.7f, 1};
  std::string font;  // file stem under assets/fonts; empty for the default (DejaVu Sans)
  float titleSize = 96, headingSize = 64, buttonSize = 56, bodySize = 44, smallSize = 36;
  float cornerRadius = 32;
  float minTouchTarget = 126;
  float spacing = 24;
  float panelPadding = 48;
  float outlineWidth = 3;  // of labels over the 3D world
  float showDuration = 0.2f, hideDuration = 0.15f, countDuration = 0.75f;  // seconds

  Color ColorOf(ThemeColor role) const;
  // 0 for NONE.
  float SizeOf(ThemeTextSize size) const;
  // Sizes and durations positive, shows and hides within a quarter of a second.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<UITheme>& r) {
    r.Field("background", &UITheme::background)
        .Field("accent", &UITheme::accent)
        .Field("buy", &UITheme::buy)
        .Field("danger", &UITheme::danger)
        .Field("currency", &UITheme::currency)
        .Field("panel", &UITheme::panel)
        .Field("panelFrame", &UITheme::panelFrame)
        .Field("textDark", &UITheme::textDark)
        .Field("textLight", &UITheme::textLight)
        .Field("textOutline", &UITheme::textOutline)
        .Field("backdrop", &UITheme::backdrop)
        .Field("disabled", &UITheme::disabled)
        .Field("font", &UITheme::font)
        .Field("titleSize", &UITheme::titleSize)
        .Field("headingSize", &UITheme::headingSize)
        .Field("buttonSize", &UITheme::buttonSize)
        .Field("bodySize", &UITheme::bodySize)
        .Field("smallSize", &UITheme::smallSize)
        .Field("cornerRadius", &UITheme::cornerRadius)
        .Field("minTouchTarget", &UITheme::minTouchTarget)
        .Field("spacing", &UITheme::spacing)
        .Field("panelPadding", &UITheme::panelPadding)
        .Field("outlineWidth", &UITheme::outlineWidth)
        .Field("showDuration", &UITheme::showDuration)
        .Field("hideDuration", &UITheme::hideDuration)
        .Field("countDuration", &UITheme::countDuration);
  }
};
