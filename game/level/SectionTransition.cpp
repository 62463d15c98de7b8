/*
 * Switches a joining piece's nodes to match its state. The methods do not check the state they
 * start from, so the order Open, Next is the caller's to keep.
 */
#include "game/level/SectionTransition.h"

void SectionTransition::Awake() {
  SetActiveCheck(target.Get(), false);
  SetActiveCheck(entry.Get(), true);
  SetActiveCheck(exit.Get(), true);
  SetActiveCheck(completeFxCont.Get(), false);
  state = State::CLOSED;
}

void SectionTransition::Open() {
  state = State::OPENED_ENTRY;
  SetActiveCheck(target.Get(), true);
  SetActiveCheck(entry.Get(), false);
  SetActiveCheck(exit.Get(), true);
}

void SectionTransition::Next() {
  state = State::OPENED_EXIT;
  SetActiveCheck(target.Get(), false);
  SetActiveCheck(entry.Get(), true);
  SetActiveCheck(exit.Get(), false);
}

// Independent of state: neither Open nor Next hides this node again.
void SectionTransition::Complete() { SetActiveCheck(completeFxCont.Get(), true); }

void SectionTransition::SetActiveCheck(Node* obj, bool active) {
  if (obj) obj->SetActive(active);
}
