#pragma once
// The missions popup: the current batch as slots, the time until the next batch, and one
// of two rows of actions. With rewards waiting: claim them, or claim them multiplied for a
// rewarded video; with none: a new batch for a rewarded video (the current one is dropped
// with whatever it had left). Opening it marks the batch as seen. The slots are rebuilt on
// show and at most once a frame after any progress, claim or new batch; a video refused or
// unavailable changes nothing.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIMissionSlot.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class MissionsController;

class UIMissionsList : public UIMenu {
 public:
  Ref<Node> slotsContainer;
  Ref<UIMissionSlot> slotPrefab;  // template
  Ref<Button> claimButton, claimMultiplyButton, newMissionsButton;
  Ref<Toolkit::UIIncrementableCounter> rewardsMultiplier, rewards, multipliedRewards;
  Ref<Toolkit::TextWrapper> timer;
  Ref<Button> closeButton;  // optional

  // Set when a mission completes, cleared when the list shows; for designer-bound listeners.
  bool MissionCompleteSinceLastShow = false;
  bool needRefresh = false;
  double lastSeconds = -1.0;

  void Show() override;
  void OnSetup() override;
  void Refresh();
  void DrawNewMissionBatch();
  void ClaimMissionRewards();
  void ClaimMissionRewardsMultiplied();
  // "mission_next_in" with the hours, minutes and seconds of `ticks` (whole days dropped).
  static std::string GetTimeSpanString(int64_t ticks);

  void Awake() override;
  void Update() override;

  static void Reflect(Reflector<UIMissionsList>& r) {
    r.Field("slotsContainer", &UIMissionsList::slotsContainer)
        .Field("slotPrefab", &UIMissionsList::slotPrefab)
        .Field("claimButton", &UIMissionsList::claimButton)
        .Field("claimMultiplyButton", &UIMissionsList::claimMultiplyButton)
        .Field("newMissionsButton", &UIMissionsList::newMissionsButton)
        .Field("rewardsMultiplier", &UIMissionsList::rewardsMultiplier)
        .Field("rewards", &UIMissionsList::rewards)
        .Field("multipliedRewards", &UIMissionsList::multipliedRewards)
        .Field("timer", &UIMissionsList::timer)
        .Field("closeButton", &UIMissionsList::closeButton);
  }

 private:
  MissionsController* Missions() const;
  void UpdateTimer();

  bool bound_ = false;
  bool setUp_ = false;
};
