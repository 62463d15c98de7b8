#pragma once
// A confirm / cancel question. Show(confirm, cancel) stores both callbacks; the cancel
// button shows only when there is a cancel callback. The back key cancels (and closes the
// popup even without a cancel callback).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIMenu.h"

class UIConfirmPopup : public UIMenu {
 public:
  Ref<Button> confirmButton;
  Ref<Button> cancelButton;  // optional
  std::function<void()> onConfirm;
  std::function<void()> onCancel;

  using UIMenu::Show;
  void Show(std::function<void()> confirm, std::function<void()> cancel = {});
  void Confirm();
  void Cancel();
  bool OnBack() override;

  void Awake() override;

  static void Reflect(Reflector<UIConfirmPopup>& r) {
    r.Field("confirmButton", &UIConfirmPopup::confirmButton).Field("cancelButton", &UIConfirmPopup::cancelButton);
  }

 private:
  bool bound_ = false;
};
