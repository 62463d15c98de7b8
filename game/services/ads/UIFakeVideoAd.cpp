/*
 * Runs one placeholder video: Show stores the callback and the start time, Update redraws the
 * gauge and the finish button from the elapsed time, and a tap goes through Finish or Skip to End,
 * which reports the result.
 */
#include "game/services/ads/UIFakeVideoAd.h"

#include <utility>

#include "engine/core/Time.h"

namespace Toolkit {

void UIFakeVideoAd::Awake() {
  // A repeated Awake must not subscribe the buttons a second time.
  if (bound_) return;
  bound_ = true;
  if (Node* n = finishButton.Get()) {
    if (auto* b = n->GetComponent<Button>()) b->onClick.Subscribe(this, [this] { Finish(); });
  }
  if (Button* b = skipButton.Get()) b->onClick.Subscribe(this, [this] { Skip(); });
}

void UIFakeVideoAd::Show(AdCallback onDone) {
  node().SetActive(true);
  callback = std::move(onDone);
  startTime = Time::unscaledTime;
  if (Image* gauge = gaugeImage.Get()) gauge->fillAmount = 0.0f;
  if (Node* button = finishButton.Get()) button->SetActive(false);
}

float UIFakeVideoAd::Progress() const {
  // Avoids dividing by zero. With a duration of 5, 2 seconds in gives 0.4.
  if (duration <= 0.0f) return 1.0f;
  return (Time::unscaledTime - startTime) / duration;
}

void UIFakeVideoAd::Update() {
  const float progress = Progress();
  if (Image* gauge = gaugeImage.Get()) gauge->fillAmount = progress;
  if (Node* button = finishButton.Get()) button->SetActive(progress >= 1.0f);
}

void UIFakeVideoAd::Finish() { End(AdResult::Finished); }

void UIFakeVideoAd::Skip() {
  if (canSkip) End(AdResult::Skipped);
}

void UIFakeVideoAd::End(AdResult result) {
  // Taken out first: a second tap never reports twice, and the callback may show a new video.
  AdCallback done = std::exchange(callback, nullptr);
  if (done) done(result);
  // A callback present again means done called Show for another video, so the screen stays up.
  if (!callback) node().SetActive(false);
}

}  // namespace Toolkit
