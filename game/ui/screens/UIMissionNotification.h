#pragma once
// The banner that announces each completed mission, above every menu and during play. The
// completions queue up and show one at a time, at least notifDuration seconds (game clock)
// apart, in the order they happened; with the A/B feature "Missions_Notif" off nothing is
// queued. The banner's animator plays on the trigger "ShowNotif". A queued mission keeps a
// copy of its record, since the batch it came from may be replaced before its turn.
#include <deque>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/MissionDef.h"
#include "game/meta/MissionsSavedData.h"
#include "game/ui/framework/UIAppSetup.h"
#include "game/ui/widgets/TextWrapper.h"

class AppController;

class UIMissionNotification : public Behaviour, public UIAppSetup {
 public:
  struct PendingNotif {
    const MissionDef* missionDef = nullptr;
    MissionSavedData missionData;
  };

  Ref<Animator> notifAnim;  // trigger "ShowNotif"
  float notifDuration = 3.0f;  // seconds between two banners [Limit: >= 0]
  Ref<Toolkit::TextWrapper> description;
  Ref<AppController> appController;
  std::deque<PendingNotif> pendingNotifs;
  float lastNotifTime = 0.0f;  // game clock

  // Subscribes to the missions' completions; once.
  void Setup(Ref<AppController> controller) override;
  void ShowNextNotif();

  void Update() override;

  static void Reflect(Reflector<UIMissionNotification>& r) {
    r.Field("notifAnim", &UIMissionNotification::notifAnim)
        .Field("notifDuration", &UIMissionNotification::notifDuration)
        .Field("description", &UIMissionNotification::description);
  }

 private:
  bool setUp_ = false;
  std::string descriptionText_;  // kept between banners
};
