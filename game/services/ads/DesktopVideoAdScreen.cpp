/*
 * Compares the SDK's video state with showing_ each frame and acts only on a change, opening the
 * screen once per video. The screen's result then goes back to the SDK.
 */
#include "game/services/ads/DesktopVideoAdScreen.h"

#include <algorithm>

#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"

void DesktopVideoAdScreen::Update() {
  auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
  Toolkit::UIFakeVideoAd* s = screen.Get();
  if (!sdk || !s) return;
  const bool playing = sdk->IsVideoShowing();
  if (playing && !showing_) {
    // Set before Show so that a result delivered during that call is not overwritten.
    showing_ = true;
    s->duration = std::max(sdk->VideoSecondsLeft(), 0.0f);
    s->canSkip = true;
    s->Show([this](Toolkit::AdResult result) {
      showing_ = false;
      auto* live = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
      // If the SDK has already ended the video, there is nothing left to finish or skip.
      if (!live || !live->IsVideoShowing()) return;
      if (result == Toolkit::AdResult::Finished) {
        live->FinishVideo();
      } else {
        live->SkipVideo();
      }
    });
  } else if (!playing && showing_) {
    // The SDK ended it by itself (headless runs): the screen goes with it.
    showing_ = false;
    if (s->node().ActiveSelf()) s->node().SetActive(false);
  }
}
