/*
 * Asks a question whose answer runs a stored callback and then hides the popup.
 */
#include "game/ui/framework/UIConfirmPopup.h"

#include <utility>

void UIConfirmPopup::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  if (Button* b = confirmButton.Get()) b->onClick.Subscribe(this, [this] { Confirm(); });
  if (Button* b = cancelButton.Get()) b->onClick.Subscribe(this, [this] { Cancel(); });
}

void UIConfirmPopup::Show(std::function<void()> confirm, std::function<void()> cancel) {
  // Both are replaced together, so a question without a cancel callback doesn't inherit the
  // previous one's.
  onConfirm = std::move(confirm);
  onCancel = std::move(cancel);
  if (Button* b = cancelButton.Get()) b->node().SetActive(static_cast<bool>(onCancel));
  Show();
}

void UIConfirmPopup::Confirm() {
  // Runs while the popup is still shown and on the stack; Hide follows.
  if (onConfirm) onConfirm();
  Hide();
}

void UIConfirmPopup::Cancel() {
  if (onCancel) onCancel();
  Hide();
}

bool UIConfirmPopup::OnBack() {
  Cancel();
  return true;
}
