#pragma once
// One localised message ("no video available"), closed by its button or the back key
// (when the menu hides on back).
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/widgets/TextWrapper.h"

class UIMessagePopup : public UIMenu {
 public:
  Ref<Toolkit::TextWrapper> message;
  Ref<Button> closeButton;  // optional

  // The message becomes the localisation of `locKey` (the key itself without a
  // localisation manager), then the popup shows.
  void ShowWithMessage(const std::string& locKey);

  void Awake() override;

  static void Reflect(Reflector<UIMessagePopup>& r) {
    r.Field("message", &UIMessagePopup::message).Field("closeButton", &UIMessagePopup::closeButton);
  }

 private:
  bool bound_ = false;
};
