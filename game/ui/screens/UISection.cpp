/*
 * SetLevel writes a section's number and look, Refresh its changing state; unassigned parts are
 * skipped.
 */
#include "game/ui/screens/UISection.h"

#include <string>

void UISection::SetLevel(int64_t level, bool isSpecial) {
  if (Node* cont = levelCont.Get()) cont->SetActive(true);
  if (Toolkit::TextWrapper* label = levelTxt.Get()) label->SetText(std::to_string(level));
  if (Node* s = special.Get()) s->SetActive(isSpecial);
  if (Node* plain = disableIfLevel.Get()) plain->SetActive(!isSpecial);
}

void UISection::Refresh(bool current, bool complete) {
  // A hidden parent also counts as inactive, so Refresh must be called again once the row shows.
  if (!node().ActiveInHierarchy()) return;
  if (Animator* a = anim.Get()) {
    a->SetBool("Current", current);
    a->SetBool("Complete", complete);
  }
}
