/*
 * Fills a label with a localised text and shows the popup.
 */
#include "game/ui/framework/UIMessagePopup.h"

#include "game/toolkit/LocalizationManager.h"

void UIMessagePopup::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  if (Button* b = closeButton.Get()) b->onClick.Subscribe(this, [this] { Hide(); });
}

void UIMessagePopup::ShowWithMessage(const std::string& locKey) {
  // The text is set before Show, so the previous message doesn't appear; without a label the popup
  // still opens.
  if (Toolkit::TextWrapper* text = message.Get()) {
    const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
    text->SetText(loc ? loc->Localize(locKey) : locKey);
  }
  Show();
}
