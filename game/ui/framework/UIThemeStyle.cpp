/*
 * Copies theme values onto the Text and Image of its own node, leaving alone what is set to NONE.
 */
#include "game/ui/framework/UIThemeStyle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIThemeStyle::Apply() {
  if (!theme) return;
  if (Text* label = GetComponent<Text>()) {
    // NONE has to be skipped, as SizeOf would answer 0.
    if (textSize != ThemeTextSize::NONE) label->fontSize = theme->SizeOf(textSize);
    if (!theme->font.empty()) label->font = theme->font;
    if (color != ThemeColor::NONE) label->color = theme->ColorOf(color);
    if (outline) {
      label->effect = TextEffect::OUTLINE;
      label->effectColor = theme->textOutline;
      label->effectDistance = {theme->outlineWidth, -theme->outlineWidth};
    }
  }
  if (Image* image = GetComponent<Image>(); image && color != ThemeColor::NONE) image->color = theme->ColorOf(color);
}

void UIThemeStyle::PrepareForPlay() {
  // Applied first, so the label prepares with its themed font and size.
  Apply();
  if (Text* label = GetComponent<Text>()) label->PrepareForPlay();
}
