/*
 * Shows the mission batch and passes the player's choices on to the missions controller.
 * Controller events do not touch the slots: they raise needRefresh, and the next Update does one
 * rebuild however many events came in. Every path fetches the controller through Missions() and
 * does nothing while that is null.
 */
#include "game/ui/screens/UIMissionsList.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "game/app/AppController.h"
#include "game/meta/MissionsController.h"
#include "game/meta/UtcClock.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/ui/screens/ScreenTexts.h"

namespace {

template <class C>
void SetActive(const Ref<C>& c, bool on) {
  if (C* comp = c.Get()) comp->node().SetActive(on);
}

}  // namespace

// Null until the application controller, its missions controller and that controller's data are
// all there; callers must test the result each time and not keep it.
MissionsController* UIMissionsList::Missions() const {
  AppController* app = appController.Get();
  MissionsController* missions = app ? app->missionsController.Get() : nullptr;
  return missions && missions->Ready() ? missions : nullptr;
}

void UIMissionsList::Awake() {
  UIMenu::Awake();
  // A second pass would subscribe the buttons again, and one click would then claim or draw twice.
  if (bound_) return;
  bound_ = true;
  auto bind = [this](const Ref<Button>& button, void (UIMissionsList::*action)()) {
    if (Button* b = button.Get()) b->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  };
  bind(claimButton, &UIMissionsList::ClaimMissionRewards);
  bind(claimMultiplyButton, &UIMissionsList::ClaimMissionRewardsMultiplied);
  bind(newMissionsButton, &UIMissionsList::DrawNewMissionBatch);
  if (Button* b = closeButton.Get()) b->onClick.Subscribe(this, [this] { Hide(); });
}

void UIMissionsList::OnSetup() {
  // The flag is set only after the controller has been found ready, so an OnSetup that comes too
  // early can be repeated, while one that succeeded is not.
  if (setUp_) return;
  MissionsController* missions = Missions();
  if (!missions) return;
  setUp_ = true;
  missions->onMissionProgress.Subscribe(this, [this](const MissionDefData&) { needRefresh = true; });
  missions->onMissionsUpdate.Subscribe(this, [this] { needRefresh = true; });
  missions->onMissionComplete.Subscribe(this, [this](const MissionDefData&) { MissionCompleteSinceLastShow = true; });
}

void UIMissionsList::Show() {
  UIMenu::Show();
  Refresh();
  MissionCompleteSinceLastShow = false;
  lastSeconds = -1.0;  // the timer is written in the first frame
  UpdateTimer();
}

void UIMissionsList::Refresh() {
  if (Node* cont = slotsContainer.Get()) {
    // Destroyed children stay in the container until the end of the frame, so a second rebuild in
    // the same frame meets them again and must pass over them.
    for (const auto& child : cont->Children()) {
      if (!child->IsDestroyPending()) Destroy(child.get());
    }
  }
  MissionsController* missions = Missions();
  if (!missions) return;
  UIMissionSlot* prefab = slotPrefab.Get();
  if (Node* cont = slotsContainer.Get(); cont && prefab) {
    for (const MissionDefData& pair : missions->GetCurrentMissionsDataWithDef()) {
      UIMissionSlot* slot = Instantiate(*prefab, cont);
      if (!slot) continue;
      // Activated before Setup, because Setup writes animator bools and an inactive animator would
      // lose them.
      slot->node().SetActive(true);
      slot->Setup(*pair.missionDef, *pair.missionData, missions);
    }
  }
  const bool claimable = missions->HasAnyMissionComplete();
  // The two claim buttons and the new batch button exclude each other: a batch can be replaced
  // from here only when no reward is waiting.
  SetActive(claimButton, claimable);
  SetActive(claimMultiplyButton, claimable);
  SetActive(newMissionsButton, !claimable);
  if (claimable) {
    if (auto* c = rewards.Get()) c->Init(missions->GetPendingRewardCount(false));
    if (auto* c = multipliedRewards.Get()) c->Init(missions->GetPendingRewardCount(true));
    if (auto* c = rewardsMultiplier.Get()) c->Init(missions->missionsDef->rewardsMultiplier);
    PublisherSdkHelpers::NotifyRewardedVideoButtonShown("NewMissions");
  }
  missions->BatchSeen();
}

void UIMissionsList::Update() {
  if (needRefresh) {
    // Lowered before the rebuild, so that an event raised during Refresh asks for another one next
    // frame instead of being wiped out.
    needRefresh = false;
    Refresh();
  }
  UpdateTimer();
}

void UIMissionsList::UpdateTimer() {
  MissionsController* missions = Missions();
  if (!missions) return;
  const int64_t remaining = missions->GetBatchRemainingDuration();
  // The integer division drops the fraction: 61.9 seconds left gives 61. The early return below
  // therefore lets the text, and the check for a new batch after it, run only when the whole
  // second changes, not every frame.
  const double seconds = static_cast<double>(remaining / UtcClock::TICKS_PER_SECOND);
  if (seconds == lastSeconds) return;
  if (auto* t = timer.Get()) t->SetText(GetTimeSpanString(remaining));
  lastSeconds = seconds;
  // Replaces a batch whose time is up; its event brings the rebuild.
  missions->CheckNewBatch();
}

std::string UIMissionsList::GetTimeSpanString(int64_t ticks) {
  // An expired batch is replaced within the frame; until then the timer reads zero.
  const int64_t total = ticks > 0 ? ticks / UtcClock::TICKS_PER_SECOND : 0;
  const auto two = [](int64_t v) { return fmt::format("{:02}", v); };
  // Example: 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, and give "02", "03" and
  // "04".
  return ScreenTexts::Localize("mission_next_in", {two(total / 3600 % 24), two(total / 60 % 60), two(total % 60)});
}

void UIMissionsList::ClaimMissionRewards() {
  if (MissionsController* missions = Missions()) missions->ClaimAllRewards(false);
}

void UIMissionsList::ClaimMissionRewardsMultiplied() {
  // The video may end after the list has been destroyed, so the callback holds a Ref and looks up
  // both the list and the controller again, instead of capturing this.
  Ref<UIMissionsList> self(this);
  PublisherSdkHelpers::ShowRewardedVideo([self](bool watched) {
    UIMissionsList* list = self.Get();
    MissionsController* missions = list ? list->Missions() : nullptr;
    if (watched && missions) missions->ClaimAllRewards(true);
  });
}

void UIMissionsList::DrawNewMissionBatch() {
  Ref<UIMissionsList> self(this);
  PublisherSdkHelpers::ShowRewardedVideo(
      [self](bool watched) {
        UIMissionsList* list = self.Get();
        MissionsController* missions = list ? list->Missions() : nullptr;
        // The current batch is given up only here, once the video was watched and the controller
        // is still ready.
        if (watched && missions) missions->DrawNewMissionsBatch();
      },
      "NewMissions");
}
