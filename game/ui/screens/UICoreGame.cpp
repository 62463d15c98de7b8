/*
 * Drives the play screen from the core controller's events. OnSetup subscribes the handlers, Show
 * puts the counters, pop-ups and arrows in their starting state, and the handlers then read the
 * controller's current values instead of relying on event arguments. Pop-ups are made from prefabs
 * through the pools manager and parented to cont. The controller is looked up through the
 * application controller on each use, and may be absent.
 */
#include "game/ui/screens/UICoreGame.h"

#include <span>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/actors/AI.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/level/Section.h"
#include "game/level/TutoController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/PoolsManager.h"

namespace {

// Without a features controller every feature counts as off.
bool FeatureOn(std::string_view id) {
  Toolkit::ABFeaturesController* ab = Toolkit::ABFeaturesController::Instance();
  return ab && ab->IsFeatureActive(id);
}

}  // namespace

CoreController* UICoreGame::Core() const {
  AppController* app = appController.Get();
  return app ? app->coreGame.Get() : nullptr;
}

void UICoreGame::Awake() {
  UIMenu::Awake();
  // A second subscription would call TryQuit twice for one tap. The flag is set only when a button
  // exists, so an Awake without one leaves binding open.
  if (Button* quit = quitButton.Get(); quit && !quitBound_) {
    quitBound_ = true;
    quit->onClick.Subscribe(this, [this] { TryQuit(); });
  }
}

void UICoreGame::OnSetup() {
  CoreController* core = Core();
  if (!core) return;
  core->onScore.Subscribe(this, [this](int32_t, Transform*, CoreController::ScoreType) { OnScore(); });
  core->onSectionCleaned.Subscribe(this, [this] { OnSectionCleaned(); });
  core->onWaveStart.Subscribe(this, [this] { OnWaveStart(); });
  core->onWeaponSizeUp.Subscribe(this, [this] { OnSizeUp(); });
  core->onSectionStarted.Subscribe(this, [this] { OnSectionStarted(); });
  core->onSectionCompleted.Subscribe(this, [this] { OnSectionComplete(); });
}

void UICoreGame::Show() {
  UIMenu::Show();
  if (Toolkit::UIIncrementableCounter* s = score.Get()) s->Init(0);
  if (UIHUD* h = hud.Get()) h->SetProgressionvisible(true);
  if (Node* c = cont.Get()) {
    // Pooled copies go back to their pool before the remaining children are destroyed. Children
    // already waiting for destruction are skipped.
    Toolkit::PoolsManager::ReleaseAllPooledChildren(c);
    for (const auto& child : c->Children()) {
      if (!child->IsDestroyPending()) Destroy(child.get());
    }
  }
  if (Toolkit::UIIncrementableCounter* c = combo.Get()) c->Init(1);
  SetComboShown(false);
  // Comes after cont is emptied, or the clean-up above would take this pop-up away too.
  OnWaveStart();
  if (Node* joystick = virtualJoystick.Get()) {
    AppSettings* settings = AppSettings::Instance();
    joystick->SetActive(settings && settings->JoystickEnabled());
  }
  UpdateArrows();
}

void UICoreGame::SetComboShown(bool shown) {
  // Compares first, so SetActive is called only on a change, although OnScore comes here at every
  // score.
  if (Toolkit::UIIncrementableCounter* c = combo.Get(); c && c->node().ActiveSelf() != shown) c->node().SetActive(shown);
}

void UICoreGame::OnScore() {
  if (!node().ActiveInHierarchy()) return;
  CoreController* core = Core();
  if (!core) return;
  if (Toolkit::UIIncrementableCounter* s = score.Get()) s->SetTargetValue(core->Score);
  if (Toolkit::UIIncrementableCounter* c = combo.Get()) {
    // A combo of 1 is the resting value: the counter is set back to 1 and hidden, while 2 or more
    // shows it and becomes its target.
    if (core->ComboAi > 1) {
      SetComboShown(true);
      c->SetTargetValue(core->ComboAi);
    } else {
      c->Init(1);
      SetComboShown(false);
    }
  }
  UpdateArrows();
}

void UICoreGame::OnWaveStart() {
  CoreController* core = Core();
  Section* section = core ? core->CurrentSection() : nullptr;
  Toolkit::TextWrapper* prefab = poppingWave.Get();
  if (!section || !section->HasWaves() || !prefab) return;
  Toolkit::TextWrapper* popup = Toolkit::PoolsManager::InstantiatePrefab(*prefab, cont.Get());
  if (!popup) return;
  // The first of three waves has index 0 and gives the arguments 1 and 3, or the plain text "1/3"
  // without a localisation manager.
  const int64_t wave = core->CurrentSectionWaveIdx + 1;
  const int64_t waves = static_cast<int64_t>(section->waves.size());
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  const Toolkit::FormatArg args[] = {wave, waves};  // on the stack: a wave starts in play
  popup->SetText(loc ? loc->LocalizeFormat("wave", std::span<const Toolkit::FormatArg>(args))
                     : std::to_string(wave) + "/" + std::to_string(waves));
  popup->node().SetActive(true);
}

void UICoreGame::OnSectionCleaned() {
  Toolkit::PooledObject* prefab = poppingSectionCleaned.Get();
  if (!prefab) return;
  if (Toolkit::PooledObject* popup = Toolkit::PoolsManager::InstantiatePrefab(*prefab, cont.Get())) {
    popup->node().SetActive(true);
  }
}

void UICoreGame::OnSizeUp() {
  Toolkit::PooledObject* prefab = poppingSizeUp.Get();
  if (!prefab) return;
  if (Toolkit::PooledObject* popup = Toolkit::PoolsManager::InstantiatePrefab(*prefab, cont.Get())) {
    // A reused copy may keep an earlier position, so it is put back at the origin of cont before
    // it shows.
    popup->transform().SetLocalPosition(Vector3::Zero());
    popup->node().SetActive(true);
  }
}

void UICoreGame::UpdateArrows() {
  CoreController* core = Core();
  const std::size_t n = core ? core->CurrentAIs.size() : 0;
  // Arrows show only for the last few enemies: with more than there are arrows, none.
  const bool show = n <= arrows.size();
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    UITargetArrow* arrow = arrows[i].Get();
    if (!arrow) continue;
    // With 3 arrows and 2 enemies, the first two arrows get targets and the third is cleared and
    // hidden; with 4 enemies all three are cleared.
    AI* ai = show && i < n ? core->CurrentAIs[i].Get() : nullptr;
    Character* target = ai ? ai->Charac() : nullptr;
    // Set before the node is activated, so an arrow never becomes active with its previous target.
    arrow->target = target;
    if (arrow->node().ActiveSelf() != (target != nullptr)) arrow->node().SetActive(target != nullptr);
  }
}

void UICoreGame::OnSectionComplete() {
  CoreController* core = Core();
  if (!core) return;
  // A lesson is never interrupted by an ad.
  if (const TutoController* tuto = core->tutoController.Get(); tuto && tuto->IsEnabled() && tuto->CurrentLevelDef) return;
  if (!FeatureOn(ABFeatures::CHECKPOINT_FS)) return;
  // With 4 sections this is 3, so sections 0 to 2 may ask for the ad and section 3 does not.
  // Casting before the subtraction makes an empty level give -1 instead of wrapping round.
  const int lastIndex = static_cast<int>(core->CurrentLevel().size()) - 1;
  if (core->CurrentSectionIndex < lastIndex) PublisherSdkHelpers::ShowInterstitial({});
}

void UICoreGame::TryQuit() {
  UIConfirmPopup* popup = quitConfirmPopup.Get();
  if (!popup) return;
  // The clock stops only once the popup is known to exist, since its two answers are what set it
  // going again.
  Time::timeScale = 0.0f;
  // The callbacks hold a copy of this reference, not the screen, so they work even if the screen
  // is gone. The clock is restored before Quit is called.
  Ref<AppController> app = appController;
  popup->Show(
      [app] {
        Time::timeScale = 1.0f;
        if (AppController* a = app.Get()) a->Quit();
      },
      [] { Time::timeScale = 1.0f; });
}
