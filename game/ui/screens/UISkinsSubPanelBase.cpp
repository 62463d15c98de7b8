/*
 * Switches a shop tab's open marks on and off through one helper, so the animator and the mark
 * cannot disagree.
 */
#include "game/ui/screens/UISkinsSubPanelBase.h"

#include "engine/core/Node.h"
#include "game/toolkit/LocalizationManager.h"

void UISkinsSubPanelBase::SetTabOn(bool on) {
  if (Animator* a = buttonAnim.Get()) a->SetBool("On", on);
  if (Node* mark = tabSelectedMark.Get()) mark->SetActive(on);
}

void UISkinsSubPanelBase::OnShow() { SetTabOn(true); }

void UISkinsSubPanelBase::OnHide() { SetTabOn(false); }

std::string UISkinsSubPanelBase::GetTabTitle() const {
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  // Without a localization manager the raw key serves as the title.
  return loc ? loc->Localize(tabTitleLocKey) : tabTitleLocKey;
}
