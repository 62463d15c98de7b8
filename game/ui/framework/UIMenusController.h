#pragma once
// The root of the menus: finds every menu below it (inactive ones included) at creation,
// shows the default menu and hides the others, keeps the stack of shown menus and walks it
// when the back key goes down: from the top, the first menu whose OnBack reacts is the
// only one that does. A back key over an empty stack does nothing. Main thread.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/framework/UIMenuBase.h"

namespace Toolkit {

class UIMenusController : public Behaviour {
 public:
  Ref<UIMenuBase> defaultMenu;  // optional
  // Shown and not hidden since, in the order they were shown; a menu shown twice stands twice.
  std::vector<Ref<UIMenuBase>> popupStack;

  // Every menu below the controller, in tree order, as found at creation.
  const std::vector<Ref<UIMenuBase>>& AllSubMenus() const { return subMenus_; }
  virtual void InitSubMenu(UIMenuBase& menu);

  void HideAll();
  // Hides every other menu, already hidden ones included (their onHide is raised again).
  void HideAllExcept(const UIMenuBase* except);
  void PushPopup(UIMenuBase& menu);
  // Removes every occurrence of the menu.
  void PopPopup(UIMenuBase& menu);
  void ShowDebug(int /*state*/) {}
  // What the back key does; answers whether a menu reacted.
  bool HandleBack();

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIMenusController>& r) { r.Field("defaultMenu", &UIMenusController::defaultMenu); }

 private:
  std::vector<Ref<UIMenuBase>> subMenus_;
  std::vector<Ref<UIMenuBase>> walk_;  // the stack as the back key found it
};

}  // namespace Toolkit
