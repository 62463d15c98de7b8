#pragma once
// The won-level screen, shown once the win is recorded: score, followers saved and enemies
// pushed count up, the kill-ratio gauge fills and lights the stars it passes, the progress
// towards the next weapon shows, and the currency won can be multiplied once for a rewarded
// video. Continue opens the weapon reward when a weapon unlocks at exactly this level, or
// goes back to the main menu through an interstitial. Main thread.
//
// A level with no enemy to kill counts as all of them pushed: 100 % and a full gauge.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UIWeaponReward.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIIncrementableGauge.h"

class CoreController;

class UIVictory : public UIMenu {
 public:
  Ref<UIWeaponReward> weaponReward;
  Ref<Toolkit::UIIncrementableCounter> scoreCounter;          // each counter optional, but
  Ref<Toolkit::UIIncrementableCounter> levelCounter;          // pushedAiRatioCounter when
  Ref<Toolkit::UIIncrementableCounter> savedFollowerCounter;  // stars are used
  Ref<Toolkit::UIIncrementableCounter> pushedAiCounter;
  Ref<Toolkit::UIIncrementableCounter> pushedAiRatioCounter;
  Ref<Toolkit::UIIncrementableGauge> pushedAiGauge;
  Ref<UIHUD> hud;
  Ref<Node> best;            // optional new-best badge
  Ref<Animator> starPrefab;  // a template with the bool "IsReached"
  Ref<Node> starContainer;   // optional: no stars without it
  Ref<Toolkit::UIIncrementableCounter> coinsCont;
  Ref<Toolkit::UIIncrementableCounter> coinsMultiplierCounter;
  Ref<Node> multiplyCoinsCont;
  std::vector<Ref<Animator>> stars;
  float delayBeforeStarsAnim = -1.0f;  // below 0: no gauge fill pending
  Ref<Node> futureWeaponReward;
  Ref<Toolkit::TextWrapper> futureWeaponRewardRatio;
  Ref<Toolkit::UIIncrementableGauge> futureWeaponRewardGauge;
  Ref<Image> futureWeaponRewardThumbnail;
  Ref<Button> continueButton;
  Ref<Button> multiplyButton;
  // Unscaled seconds after Show before the multiply offer appears [Limit: >= 0].
  float multiplyShowDelay = 1.0f;

  void Show() override;
  void Hide() override;
  void Continue();
  void MultiplyCurrencies();
  void MultiplyCurrencyCallback(bool complete);

  // The kill ratio the gauge fills to: 1 when the level had no enemy to kill.
  static float KillRatio(int32_t killed, int32_t toKill);

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIVictory>& r) {
    r.Field("weaponReward", &UIVictory::weaponReward)
        .Field("scoreCounter", &UIVictory::scoreCounter)
        .Field("levelCounter", &UIVictory::levelCounter)
        .Field("savedFollowerCounter", &UIVictory::savedFollowerCounter)
        .Field("pushedAiCounter", &UIVictory::pushedAiCounter)
        .Field("pushedAiRatioCounter", &UIVictory::pushedAiRatioCounter)
        .Field("pushedAiGauge", &UIVictory::pushedAiGauge)
        .Field("hud", &UIVictory::hud)
        .Field("best", &UIVictory::best)
        .Field("starPrefab", &UIVictory::starPrefab)
        .Field("starContainer", &UIVictory::starContainer)
        .Field("coinsCont", &UIVictory::coinsCont)
        .Field("coinsMultiplierCounter", &UIVictory::coinsMultiplierCounter)
        .Field("multiplyCoinsCont", &UIVictory::multiplyCoinsCont)
        .Field("futureWeaponReward", &UIVictory::futureWeaponReward)
        .Field("futureWeaponRewardRatio", &UIVictory::futureWeaponRewardRatio)
        .Field("futureWeaponRewardGauge", &UIVictory::futureWeaponRewardGauge)
        .Field("futureWeaponRewardThumbnail", &UIVictory::futureWeaponRewardThumbnail)
        .Field("continueButton", &UIVictory::continueButton)
        .Field("multiplyButton", &UIVictory::multiplyButton)
        .Field("multiplyShowDelay", &UIVictory::multiplyShowDelay);
  }

 private:
  CoreController* Core() const;
  void PlaceStars();
  void LightStars();
  // Back to the main menu once the interstitial is over.
  void Quit();

  bool bound_ = false;
  bool leaving_ = false;        // continue pressed: further presses do nothing
  bool videoPending_ = false;   // a multiply video is under way
  float multiplyShowTime_ = -1.0f;  // unscaled time the offer appears; -1 when shown or not due
};
