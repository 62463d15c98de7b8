/*
 * Looks up theme values by role and checks the designer's numbers. Validate reports each bad field
 * separately and carries on, so one pass lists them all.
 */
#include "game/ui/framework/UITheme.h"

#include "engine/data/LoadContext.h"

Color UITheme::ColorOf(ThemeColor role) const {
  switch (role) {
    case ThemeColor::BACKGROUND: return background;
    case ThemeColor::ACCENT: return accent;
    case ThemeColor::BUY: return buy;
    case ThemeColor::DANGER: return danger;
    case ThemeColor::CURRENCY: return currency;
    case ThemeColor::PANEL: return panel;
    case ThemeColor::PANEL_FRAME: return panelFrame;
    case ThemeColor::TEXT_DARK: return textDark;
    case ThemeColor::TEXT_LIGHT: return textLight;
    case ThemeColor::TEXT_OUTLINE: return textOutline;
    case ThemeColor::BACKDROP: return backdrop;
    case ThemeColor::DISABLED: return disabled;
    // Named instead of a default label, which lets the compiler warn when a new role has no case.
    // NONE ends up as white.
    case ThemeColor::NONE: break;
  }
  return Color::White();
}

float UITheme::SizeOf(ThemeTextSize size) const {
  switch (size) {
    case ThemeTextSize::TITLE: return titleSize;
    case ThemeTextSize::HEADING: return headingSize;
    case ThemeTextSize::BUTTON: return buttonSize;
    case ThemeTextSize::BODY: return bodySize;
    case ThemeTextSize::SMALL: return smallSize;
    case ThemeTextSize::NONE: break;
  }
  return 0.0f;
}

void UITheme::Validate(LoadContext& ctx) {
  // countDuration is only checked for being positive; its default of 0.75 would break the
  // quarter-second limit below.
  const std::pair<const char*, float> positive[] = {
      {"titleSize", titleSize}, {"headingSize", headingSize}, {"buttonSize", buttonSize}, {"bodySize", bodySize},
      {"smallSize", smallSize}, {"minTouchTarget", minTouchTarget}, {"countDuration", countDuration}};
  for (const auto& [field, value] : positive) {
    // Phrased as the accepted case, so a NaN is reported too.
    if (value > 0.0f) continue;
    LoadContext::Scope s(ctx, field);
    ctx.Error("expected a positive number");
  }
  const std::pair<const char*, float> quick[] = {{"showDuration", showDuration}, {"hideDuration", hideDuration}};
  for (const auto& [field, value] : quick) {
    // Both ends are allowed: 0 and 0.25 pass, 0.3 is reported.
    if (value >= 0.0f && value <= 0.25f) continue;
    LoadContext::Scope s(ctx, field);
    ctx.Error("expected seconds between 0 and 0.25: no animation may hold the player up longer");
  }
  // Unlike the sizes above, 0 is valid here.
  if (cornerRadius < 0.0f) {
    LoadContext::Scope s(ctx, "cornerRadius");
    ctx.Error("expected 0 or more");
  }
}
