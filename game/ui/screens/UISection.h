#pragma once
// One level of the section row: its number, a special look for the last level of a group,
// and the animator's "Current" / "Complete" bools.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/widgets/TextWrapper.h"

class UISection : public Behaviour {
 public:
  Ref<Animator> anim;  // optional
  Ref<Toolkit::TextWrapper> levelTxt;
  Ref<Node> levelCont;
  Ref<Node> special;
  Ref<Node> disableIfLevel;  // optional: shown for ordinary levels only

  // `level` is the 1-based number shown.
  void SetLevel(int64_t level, bool isSpecial);
  // Only while the section is shown: an inactive animator would lose the values.
  void Refresh(bool current, bool complete);
  void Setup() {}

  static void Reflect(Reflector<UISection>& r) {
    r.Field("anim", &UISection::anim)
        .Field("levelTxt", &UISection::levelTxt)
        .Field("levelCont", &UISection::levelCont)
        .Field("special", &UISection::special)
        .Field("disableIfLevel", &UISection::disableIfLevel);
  }
};
