/*
 * Completions reach the queue through the controller's event, and Update polls that queue every
 * frame. ShowNextNotif takes the front entry and stamps lastNotifTime, which holds back the one
 * after it.
 */
#include "game/ui/screens/UIMissionNotification.h"

#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/meta/MissionsController.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"

void UIMissionNotification::Setup(Ref<AppController> controller) {
  appController = controller;
  AppController* app = controller.Get();
  MissionsController* missions = app ? app->missionsController.Get() : nullptr;
  // setUp_ stays false while the controller is missing, so a later call can still subscribe; a
  // second subscription would queue each mission twice.
  if (setUp_ || !missions) return;
  setUp_ = true;
  missions->onMissionComplete.Subscribe(this, [this](const MissionDefData& pair) {
    Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
    if (!features || !features->IsFeatureActive(ABFeatures::FEAT_MISSIONS_NOTIF) || !pair.missionDef) return;
    pendingNotifs.push_back({pair.missionDef, *pair.missionData});
  });
}

void UIMissionNotification::Update() {
  // With a duration of 3 and a banner at 10.0, the next one waits until the clock is past 13.0.
  if (!pendingNotifs.empty() && Time::time - lastNotifTime > notifDuration) ShowNextNotif();
}

void UIMissionNotification::ShowNextNotif() {
  if (pendingNotifs.empty()) return;
  // Copied because pop_front destroys the queued element.
  const PendingNotif next = pendingNotifs.front();
  pendingNotifs.pop_front();
  if (auto* text = description.Get()) {
    next.missionDef->GetDescriptionInto(descriptionText_);
    text->SetText(descriptionText_);
  }
  if (Animator* a = notifAnim.Get(); a && a->HasParameter("ShowNotif")) a->SetTrigger("ShowNotif");
  lastNotifTime = Time::time;
}
