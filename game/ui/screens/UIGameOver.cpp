/*
 * Runs the lost-run screen in two states: a timed offer to respawn for a rewarded video, then the
 * retry choice. Show picks the state, Update counts the offer down, and both its end and NoThanks
 * lead to OfferRetry. The active flag of respawnCont itself records whether the offer stands,
 * while videoPending_ and leaving_ lock the buttons during a video or a quit.
 */
#include "game/ui/screens/UIGameOver.h"

#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/services/ads/PublisherSdkHelpers.h"

CoreController* UIGameOver::Core() const {
  AppController* app = appController.Get();
  return app ? app->coreGame.Get() : nullptr;
}

void UIGameOver::Awake() {
  UIMenu::Awake();
  if (bound_) return;
  bound_ = true;
  if (Button* b = respawnButton.Get()) b->onClick.Subscribe(this, [this] { Respawn(); });
  if (Button* b = noThanksButton.Get()) b->onClick.Subscribe(this, [this] { NoThanks(); });
  if (Button* b = retryButton.Get()) b->onClick.Subscribe(this, [this] { Quit(); });
}

bool UIGameOver::RespawnOffered() const {
  const Node* offer = respawnCont.Get();
  return offer && offer->ActiveSelf();
}

void UIGameOver::Show() {
  UIMenu::Show();
  leaving_ = false;
  videoPending_ = false;
  AppController* app = appController.Get();
  CoreController* core = Core();
  if (auto* c = scoreCounter.Get()) {
    c->Init(0);
    c->SetTargetValue(core ? core->Score : 0);
  }
  if (auto* c = levelCounter.Get(); c && app) c->Init(app->GetPlayerLevel() + 1);
  // Starts the countdown Update reads: with a duration of 5 s, the gauge target 2 s later is 1 -
  // 2/5 = 0.6, and at 5 s the offer ends.
  showTime = Time::time;
  duration = core ? core->Def().maxRespawnDuration : 0.0f;
  // A run already respawned, or no video ready, opens the screen directly on retry.
  const bool offered = core && !core->RespawnDone && PublisherSdkHelpers::IsRewardedVideoAvailable();
  if (Node* n = retryCont.Get()) n->SetActive(!offered);
  if (Node* n = respawnCont.Get()) n->SetActive(offered);
  if (auto* g = respawnGauge.Get()) g->QuickResetToLevel(0, 1.0f);
  if (offered) PublisherSdkHelpers::NotifyRewardedVideoButtonShown(RESPAWN_TAG);
}

void UIGameOver::Update() {
  if (!RespawnOffered()) return;
  // A zero duration is an offer already over.
  const float t = duration > 0.0f ? 1.0f - (Time::time - showTime) / duration : 0.0f;
  if (t <= 0.0f) {
    OfferRetry();
  } else if (auto* g = respawnGauge.Get()) {
    g->SetTargetValue(t, 0);
  }
}

void UIGameOver::Respawn() {
  if (videoPending_ || leaving_ || !RespawnOffered()) return;
  videoPending_ = true;
  // The screen may be gone when the video ends, so the callback holds a reference it can test.
  Ref<UIGameOver> self(this);
  PublisherSdkHelpers::ShowRewardedVideo(
      [self](bool watched) {
        UIGameOver* screen = self.Get();
        if (!screen) return;
        // Cleared whether or not the video was watched, so the buttons respond again after a
        // skipped one.
        screen->videoPending_ = false;
        CoreController* core = screen->Core();
        // The run may have been left meanwhile: only a run still lost is revived, once.
        if (!watched || screen->leaving_ || !screen->IsShown() || !core || core->RespawnDone ||
            core->GameStateMachine.CurrentState != &core->GS_GAME_OVER) {
          return;
        }
        core->Respawn();
      },
      RESPAWN_TAG);
}

void UIGameOver::NoThanks() {
  if (videoPending_ || leaving_) return;
  OfferRetry();
}

void UIGameOver::OfferRetry() {
  if (Node* n = respawnCont.Get()) n->SetActive(false);
  if (Node* n = retryCont.Get()) n->SetActive(true);
}

void UIGameOver::Quit() {
  if (leaving_ || videoPending_) return;
  // Set before the ad is requested, so a second tap cannot request another or quit twice; Show
  // clears it.
  leaving_ = true;
  Ref<AppController> app = appController;
  PublisherSdkHelpers::ShowInterstitial([app] {
    if (AppController* a = app.Get()) a->Quit();
  });
}
