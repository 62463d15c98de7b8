/*
 * Gathers the menus once in Awake and links each back to itself; the menus then maintain
 * popupStack from their own Show and Hide.
 */
#include "game/ui/framework/UIMenusController.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Toolkit {

void UIMenusController::Awake() {
  std::vector<UIMenuBase*> found;
  node().GetComponentsInChildren(found, true);
  subMenus_.assign(found.begin(), found.end());
  // Must precede the Show below, since a menu pushes itself onto the stack only through this link.
  for (UIMenuBase* menu : found) InitSubMenu(*menu);
  if (UIMenuBase* menu = defaultMenu.Get()) {
    menu->Show();
    HideAllExcept(menu);
  } else {
    HideAll();
  }
}

void UIMenusController::Update() {
  if (Input::BackKeyDown()) HandleBack();
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) { menu.SetMenuController(this); }

void UIMenusController::HideAll() { HideAllExcept(nullptr); }

void UIMenusController::HideAllExcept(const UIMenuBase* except) {
  // Walks subMenus_ rather than popupStack, which Hide changes during the loop.
  for (const Ref<UIMenuBase>& ref : subMenus_) {
    UIMenuBase* menu = ref.Get();
    if (menu && menu != except) menu->Hide();
  }
}

void UIMenusController::PushPopup(UIMenuBase& menu) { popupStack.emplace_back(&menu); }

void UIMenusController::PopPopup(UIMenuBase& menu) {
  // A stack of A, B, A becomes just B when A is hidden.
  std::erase_if(popupStack, [&](const Ref<UIMenuBase>& r) { return r.Get() == &menu; });
}

bool UIMenusController::HandleBack() {
  // A copy: OnBack hides menus, which takes them off the stack during the walk.
  walk_.assign(popupStack.begin(), popupStack.end());
  // With A below B, A is asked only if B's OnBack answers false.
  for (auto it = walk_.rbegin(); it != walk_.rend(); ++it) {
    UIMenuBase* menu = it->Get();
    if (menu && menu->OnBack()) return true;
  }
  return false;
}

}  // namespace Toolkit
