/*
 * Polls the run's state each frame and copies it into the labels. Refresh gathers the values into
 * a Shown, compares them with those last recorded and writes where they differ. Show forces a full
 * rewrite by resetting that record, while ShowOutcome puts the result up and hides the combo.
 */
#include "game/ui/overlays/UIPlayOverlay.h"

#include "engine/core/Node.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/ui/overlays/OverlayTexts.h"

namespace {

void SetShown(Text* label, bool shown) {
  if (label) label->node().SetActive(shown);
}

}  // namespace

void UIPlayOverlay::Show() {
  node().SetActive(true);
  SetShown(outcomeText.Get(), false);
  Refresh(true);
}

void UIPlayOverlay::Hide() { node().SetActive(false); }

void UIPlayOverlay::ShowOutcome(bool won) {
  node().SetActive(true);
  if (Text* label = outcomeText.Get()) {
    label->SetText(OverlayTexts::Localize(won ? "victory" : "game_over"));
    label->node().SetActive(true);
  }
  SetShown(comboText.Get(), false);
}

void UIPlayOverlay::Update() { Refresh(false); }

void UIPlayOverlay::Refresh(bool force) {
  CoreController* core = coreGame.Get();
  AppController* app = appController.Get();
  if (!core) return;
  // A fresh record holds -1 throughout, so even a score of 0 differs and is written.
  if (force) shown_ = Shown{};
  Shown now;
  // The index counts from zero: index 0 shows as level 1.
  now.level = core->CurrentLevelIdx + 1;
  now.score = core->Score;
  now.combo = core->ComboAi;
  const Section* section = core->CurrentSection();
  now.waves = section ? static_cast<int64_t>(section->waves.size()) : 0;
  now.wave = core->CurrentSectionWaveIdx + 1;
  now.currency = app ? app->GetCurrencies() : 0;

  if (now.level != shown_.level) {
    if (Text* label = levelText.Get()) label->SetText(OverlayTexts::Localize("level", {now.level}));
  }
  if (now.score != shown_.score) {
    if (Text* label = scoreText.Get()) label->SetText(OverlayTexts::Localize("score", {now.score}));
  }
  if (now.combo != shown_.combo) {
    // The combo counts the next kill's multiplier: it reads as a combo from the second kill on.
    if (Text* label = comboText.Get()) {
      label->SetText(OverlayTexts::Localize("combo", {now.combo}));
      // Stays hidden while the outcome label is active, so a late combo change does not bring back
      // what ShowOutcome hid.
      label->node().SetActive(now.combo > 1 && !(outcomeText && outcomeText->node().ActiveSelf()));
    }
  }
  if (now.wave != shown_.wave || now.waves != shown_.waves) {
    if (Text* label = waveText.Get()) {
      label->SetText(OverlayTexts::Localize("wave", {now.wave, now.waves}));
      label->node().SetActive(now.waves > 0);
    }
  }
  if (now.currency != shown_.currency) {
    if (Text* label = currencyText.Get()) label->SetText(std::to_string(now.currency));
  }
  // Recorded even when a label is unset, so one bound later waits for the next change or a forced
  // refresh.
  shown_ = now;
}
