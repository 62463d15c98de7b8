#include "game/ui/overlays/UITutoHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/level/TutoDef.h"

void UITutoHint::Start() {
  // The hint first shows in play: its label gets room for the longest hint of every lesson
  // now, when the locales are up.
  const TutoDef* def = tuto.Get() ? tuto.Get()->CurrentDef() : nullptr;
  if (Toolkit::LocalizedText* label = text.Get(); label && def) {
    for (const TutoLevelOverride& level : def->overrideLevels) {
      for (const TutoStep& step : level.steps) label->MakeRoomFor(step.hint);
    }
  }
  if (RectTransform* a = arrowUp.Get()) arrowRest_ = a->AnchoredPosition();
  if (RectTransform* h = hand.Get()) handRest_ = h->AnchoredPosition();
  if (TutoController* t = tuto.Get()) t->onStepChanged.Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void UITutoHint::Refresh() {
  TutoController* t = tuto.Get();
  const TutoStep* step = t ? t->CurrentStep() : nullptr;
  const bool show = step && !step->hint.empty();
  if (Node* p = panel.Get()) p->SetActive(show);
  if (!show) return;
  if (Toolkit::LocalizedText* label = text.Get()) label->ChangeKey(step->hint);
  if (RectTransform* a = arrowUp.Get()) a->node().SetActive(step->hintPointer == "up");
  if (RectTransform* h = hand.Get()) h->node().SetActive(step->hintPointer == "hand");
}

void UITutoHint::Update() {
  // Real time: the swing goes on while the game clock is slowed.
  const float swing = bobHeight * 0.5f * (1.0f + std::sin(Time::unscaledTime * 6.0f));
  if (RectTransform* a = arrowUp.Get()) a->SetAnchoredPosition({arrowRest_.x, arrowRest_.y + swing});
  if (RectTransform* h = hand.Get()) h->SetAnchoredPosition({handRest_.x, handRest_.y + swing});
}
