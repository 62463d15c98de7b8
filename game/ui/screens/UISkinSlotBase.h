#pragma once
// One item of a shop tab: its thumbnail, and the animator bools "Current" (equipped),
// "Selected" and "Unlocked". The optional marks show the same states without an animator,
// so that a locked item always carries its lock and never relies on colour alone. The
// kind-specific half is UISkinSlot<D, S>.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class UISkinSlotBase : public Behaviour {
 public:
  std::vector<Ref<Image>> thumbnails;  // every one shows the item's thumbnail
  Ref<Animator> animator;              // bools "Current", "Selected", "Unlocked"; optional
  Ref<Node> notif;                     // badge for new items; optional, always hidden
  Ref<Button> button;                  // optional
  Ref<Node> currentMark, selectedMark, lockedMark;  // optional
  bool selected = false;

  // False and nothing else while the slot is not active in the hierarchy.
  virtual bool Refresh() = 0;
  void SetSelected(bool value);
  bool IsNew() const { return false; }
  virtual bool IsCurrent() const = 0;
  virtual bool IsUnlocked() const = 0;
  virtual bool CanPurchase() const = 0;
  virtual int64_t GetPurchaseCost() const = 0;
  virtual const Sprite* GetThumb() const = 0;

 protected:
  // Shows `thumb` on every thumbnail image; without one the images keep the template's
  // plain icon and the item is named in a warning.
  void ShowThumb(const Sprite* thumb, const std::string& itemId);
  // The three states, on the animator and the marks.
  void SetStates(bool current, bool unlocked);
  void HideNotif();

  template <class T>
  static void ReflectBase(Reflector<T>& r) {
    r.template Field<std::vector<Ref<Image>>>("thumbnails", &T::thumbnails)
        .template Field<Ref<Animator>>("animator", &T::animator)
        .template Field<Ref<Node>>("notif", &T::notif)
        .template Field<Ref<Button>>("button", &T::button)
        .template Field<Ref<Node>>("currentMark", &T::currentMark)
        .template Field<Ref<Node>>("selectedMark", &T::selectedMark)
        .template Field<Ref<Node>>("lockedMark", &T::lockedMark)
        .template Field<bool>("selected", &T::selected);
  }
};
