/*
 * Gets the bot past the screens that cover the game at the end of a run, by finding the button to
 * tap on whichever is showing. Look runs once per frame: a playing video comes first, then the
 * weapon reward, victory or game over, with a notice on top closed before the screen itself. Its
 * result says whether something is up, while tap says whether to touch now, so true without a tap
 * means wait. Press spaces the taps through a frame count shared by all the screens.
 */
#include "tools/autoplay/AutoplayEndScreens.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/UIFakeVideoAd.h"
#include "game/ui/framework/UIMessagePopup.h"
#include "game/ui/screens/UIGameOver.h"
#include "game/ui/screens/UIVictory.h"
#include "game/ui/screens/UIWeaponReward.h"

void AutoplayEndScreens::Find(Scene& scene) {
  // The scene is searched once only; a screen absent at that moment stays empty, which Look
  // tolerates.
  if (found_) return;
  found_ = true;
  Node& root = scene.Root();
  victory_ = root.GetComponentInChildren<UIVictory>(true);
  gameOver_ = root.GetComponentInChildren<UIGameOver>(true);
  reward_ = root.GetComponentInChildren<UIWeaponReward>(true);
  popup_ = root.GetComponentInChildren<UIMessagePopup>(true);
  video_ = root.GetComponentInChildren<Toolkit::UIFakeVideoAd>(true);
}

bool AutoplayEndScreens::Press(Button* button, const char* what, Vector2& tapAt) {
  // A refusal leaves the count running, so the caller can simply ask again next frame.
  if (!button || !button->node().ActiveInHierarchy() || sinceTap_ < betweenTapsFrames) return false;
  const RectTransform* rect = button->node().GetComponent<RectTransform>();
  if (!rect) return false;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Midpoint of two opposite corners: (100,200) and (300,260) give (200,230).
  tapAt = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  sinceTap_ = 0;
  Log::Info(std::string("Autoplay: ") + what);
  return true;
}

bool AutoplayEndScreens::Look(Scene& scene, Vector2& tapAt, bool& tap) {
  Find(scene);
  tap = false;
  ++sinceTap_;
  if (const Toolkit::UIFakeVideoAd* video = video_.Get(); video && video->node().ActiveInHierarchy()) {
    // Watched to the end, its finish button shows (unless the video ends by itself first).
    Node* finish = video->finishButton.Get();
    // Lifts the spacing for this press; the reset below runs every video frame and would otherwise
    // keep Press refusing.
    sinceTap_ = betweenTapsFrames;
    tap = finish && Press(finish->GetComponent<Button>(), "finish the video", tapAt);
    sinceTap_ = 0;  // what lies under it waits a moment after it closes
    return true;
  }
  const void* screen = nullptr;
  UIVictory* victory = victory_.Get();
  UIGameOver* gameOver = gameOver_.Get();
  UIWeaponReward* reward = reward_.Get();
  if (reward && reward->IsShown()) {
    screen = reward;
  } else if (victory && victory->IsShown()) {
    screen = victory;
  } else if (gameOver && gameOver->IsShown()) {
    screen = gameOver;
  }
  if (!screen) {
    // Forgetting the screen makes its next showing start with fresh counts.
    screen_ = nullptr;
    return false;
  }
  if (screen != screen_) {
    screen_ = screen;
    shownFrames_ = 0;
    multiplyTried_ = false;
  }
  ++shownFrames_;
  if (shownFrames_ < settleFrames) return true;

  if (UIMessagePopup* popup = popup_.Get(); popup && popup->IsShown()) {
    tap = Press(popup->closeButton.Get(), "close the notice", tapAt);
    return true;
  }
  if (screen == reward) {
    tap = Press(reward->continueButton.Get(), "continue from the weapon reward", tapAt);
  } else if (screen == victory) {
    // Measured from when the screen appeared, not added on top of settleFrames.
    if (shownFrames_ < countFrames) return true;
    Node* offer = victory->multiplyCoinsCont.Get();
    if (!multiplyTried_ && offer && offer->ActiveInHierarchy()) {
      tap = Press(victory->multiplyButton.Get(), "multiply the coins", tapAt);
      // Set only once a tap really went out, so a refused press is retried; afterwards the
      // continue button is used even if the offer stays visible.
      multiplyTried_ = multiplyTried_ || tap;
    } else {
      tap = Press(victory->continueButton.Get(), "continue from the victory", tapAt);
    }
  } else if (gameOver->RespawnOffered()) {
    tap = Press(gameOver->respawnButton.Get(), "revive", tapAt);
  } else {
    tap = Press(gameOver->retryButton.Get(), "retry", tapAt);
  }
  return true;
}
