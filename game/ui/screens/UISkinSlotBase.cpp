/*
 * The drawing shared by all shop slots, on the animator and on the marks alike. The selected flag
 * is the one state kept here; current and unlocked are passed in by the kind-specific slot on each
 * refresh.
 */
#include "game/ui/screens/UISkinSlotBase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

void UISkinSlotBase::SetSelected(bool value) {
  selected = value;
  // The flag is already stored, so a hidden slot catches up at its next SetStates, which writes it
  // again.
  if (!node().ActiveInHierarchy()) return;
  if (Animator* a = animator.Get()) a->SetBool("Selected", selected);
  if (Node* mark = selectedMark.Get()) mark->SetActive(selected);
}

void UISkinSlotBase::ShowThumb(const Sprite* thumb, const std::string& itemId) {
  if (!thumb) {
    Log::Warning("shop: item " + itemId + " has no thumbnail, its slot shows the plain icon");
    return;
  }
  for (const Ref<Image>& image : thumbnails) {
    if (Image* i = image.Get()) i->sprite = thumb;
  }
}

void UISkinSlotBase::SetStates(bool current, bool unlocked) {
  if (Animator* a = animator.Get()) {
    a->SetBool("Current", current);
    a->SetBool("Selected", selected);
    a->SetBool("Unlocked", unlocked);
  }
  if (Node* mark = currentMark.Get()) mark->SetActive(current);
  if (Node* mark = selectedMark.Get()) mark->SetActive(selected);
  // The lock is the inverse of the animator's "Unlocked".
  if (Node* mark = lockedMark.Get()) mark->SetActive(!unlocked);
}

void UISkinSlotBase::HideNotif() {
  if (Node* n = notif.Get()) n->SetActive(false);
}
