#pragma once
// Base of every full-screen screen and popup. Show and Hide switch the menu's node, raise
// onShow / onHide with the node's name and keep the owning controller's popup stack in step.
// With an animator that has the "Show" / "Hide" triggers they animate; a hide clip must
// end with the clip event "DisableNow", since Hide leaves an animated menu active. Without
// an animator, or without the trigger, the menu shows and hides at once. Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class UIMenusController;

using UIMenuEvent = Event<const std::string&>;                              // menu name
using UIMenuInteractionEvent = Event<const std::string&, const std::string&>;  // menu name, interaction id

class UIMenuBase : public Behaviour {
 public:
  Ref<Animator> animator;     // optional
  Ref<Node> toEnableOnShow;   // optional: activated each time the menu shows
  bool hideOnBack = false;
  UIMenuEvent onShow;
  UIMenuEvent onHide;
  UIMenuInteractionEvent onInteraction;
  Ref<UIMenusController> menuController;  // set when the controller registers the menu

  virtual void Show();
  virtual void Hide();
  // The back key reached this menu: answers whether it reacted (then no menu below does).
  virtual bool OnBack();

  // Deactivates the node at once, without events: the end of a hide animation.
  void DisableNow();
  void OnInteraction(const std::string& interactionId);
  void SetMenuController(UIMenusController* controller);
  bool IsShown() const { return node().ActiveInHierarchy(); }

  void Awake() override;

  static void Reflect(Reflector<UIMenuBase>& r) {
    r.Field("animator", &UIMenuBase::animator)
        .Field("toEnableOnShow", &UIMenuBase::toEnableOnShow)
        .Field("hideOnBack", &UIMenuBase::hideOnBack);
  }

 protected:
  // The hash of the animator's parameter of that name, when the animator is set, its node
  // is itself active and it has the parameter.
  std::optional<int> GetAnimParameter(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

 private:
  bool disableRegistered_ = false;
};

}  // namespace Toolkit
