/*
 * Carries out showing and hiding as node activation, animator triggers, an event and a change to
 * the controller's popup stack. A hide ends either at once or through DisableNow, which the
 * animation clip calls by way of the receiver registered in Awake.
 */
#include "game/ui/framework/UIMenuBase.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "game/ui/framework/UIMenusController.h"

namespace Toolkit {

void UIMenuBase::Awake() {
  if (disableRegistered_) return;
  disableRegistered_ = true;
  AnimationEventReceiver::Register(*this, "DisableNow", [this](const AnimationEvent&) { DisableNow(); });
}

std::optional<int> UIMenuBase::GetAnimParameter(std::string_view name) const {
  const Animator* a = animator.Get();
  if (!a || !a->node().ActiveSelf()) return std::nullopt;
  const int id = Animator::StringToHash(name);
  if (!a->HasParameter(id)) return std::nullopt;
  return id;
}

void UIMenuBase::SetTrigger(std::string_view name) {
  if (auto id = GetAnimParameter(name)) animator->SetTrigger(*id);
}

void UIMenuBase::ResetTrigger(std::string_view name) {
  if (auto id = GetAnimParameter(name)) animator->ResetTrigger(*id);
}

void UIMenuBase::Show() {
  // Comes before the triggers: GetAnimParameter ignores an animator whose own node is inactive.
  node().SetActive(true);
  if (Node* extra = toEnableOnShow.Get()) extra->SetActive(true);
  // Clears a hide still pending, so that it can't play after this show.
  ResetTrigger("Hide");
  SetTrigger("Show");
  onShow.Invoke(node().Name());
  if (UIMenusController* controller = menuController.Get()) controller->PushPopup(*this);
}

void UIMenuBase::Hide() {
  onHide.Invoke(node().Name());
  // Leaves the stack before the hide clip has finished, so the back key no longer reaches a menu
  // on its way out.
  if (UIMenusController* controller = menuController.Get()) controller->PopPopup(*this);
  ResetTrigger("Show");
  if (GetAnimParameter("Hide")) {
    SetTrigger("Hide");  // the clip ends with DisableNow
  } else {
    node().SetActive(false);
  }
}

bool UIMenuBase::OnBack() {
  if (!hideOnBack) return false;
  Hide();
  return true;
}

void UIMenuBase::DisableNow() { node().SetActive(false); }

void UIMenuBase::OnInteraction(const std::string& interactionId) { onInteraction.Invoke(node().Name(), interactionId); }

void UIMenuBase::SetMenuController(UIMenusController* controller) { menuController = controller; }

}  // namespace Toolkit
