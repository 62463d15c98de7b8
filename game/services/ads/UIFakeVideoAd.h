#pragma once
// A placeholder video screen for development: a gauge fills over `duration` seconds of
// real time, then the finish button shows. Finish and Skip are bound to the screen's
// buttons; each ends the video once, then hides the screen.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ads/AdResult.h"

namespace Toolkit {

class UIFakeVideoAd : public Behaviour {
 public:
  AdCallback callback;
  float duration = 5.0f;  // seconds of real time [Limit: >= 0; 0 offers the finish button at once]
  bool canSkip = false;
  Ref<Image> gaugeImage;  // optional
  Ref<Node> finishButton;   // a button on it calls Finish
  Ref<Button> skipButton;   // optional; calls Skip
  float startTime = 0.0f;

  // Shows the screen and starts the video; the callback replaces any earlier one.
  void Show(AdCallback onDone);
  void Finish();
  // Ignored unless canSkip.
  void Skip();
  // Between 0 and 1 while the video runs; 1 and more once it may be finished.
  float Progress() const;

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIFakeVideoAd>& r) {
    r.Field("duration", &UIFakeVideoAd::duration)
        .Field("canSkip", &UIFakeVideoAd::canSkip)
        .Field("gaugeImage", &UIFakeVideoAd::gaugeImage)
        .Field("finishButton", &UIFakeVideoAd::finishButton)
        .Field("skipButton", &UIFakeVideoAd::skipButton);
  }

 private:
  void End(AdResult result);

  bool bound_ = false;
};

}  // namespace Toolkit
