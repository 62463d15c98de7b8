/*
 * Setup fills one slot from a mission's definition and record, skipping whichever widgets are not
 * assigned. It writes both the on and the off state of every mark and animator bool, so a repeated
 * call leaves nothing over from the mission shown before.
 */
#include "game/ui/screens/UIMissionSlot.h"

#include <fmt/format.h>

#include "game/app/SavedDataController.h"
#include "game/meta/MissionsController.h"

std::string UIMissionSlot::GetMissionDescription(const MissionDef& mission) { return mission.GetDescription(); }

void UIMissionSlot::Setup(const MissionDef& def, const MissionSavedData& data, MissionsController* missions) {
  missionDef = &def;
  missionData = data;
  controller = Ref<MissionsController>(missions);
  // A goal of zero or less would break the division below, so it counts as full: progress 3 of 4
  // gives 0.75, a goal of 0 gives 1.
  const int32_t goal = def.validateCondition.validateQty;
  // The gauge clamps what it draws; an over-complete mission shows full.
  const float ratio = goal > 0 ? static_cast<float>(data.progress) / static_cast<float>(goal) : 1.0f;
  if (auto* gauge = progressGauge.Get()) gauge->QuickResetToLevel(0, ratio);
  if (auto* count = progressCount.Get()) count->SetText(fmt::format("{}/{}", data.progress, goal));
  if (auto* reward = rewards.Get()) reward->Init(def.rewards);
  if (auto* text = description.Get()) text->SetText(GetMissionDescription(def));
  if (Animator* a = anim.Get()) {
    if (a->HasParameter("Complete")) a->SetBool("Complete", data.complete);
    if (a->HasParameter("RewardsTaken")) a->SetBool("RewardsTaken", data.rewardsTaken);
  }
  if (Node* mark = completeMark.Get()) mark->SetActive(data.complete && !data.rewardsTaken);
  if (Node* mark = rewardsTakenMark.Get()) mark->SetActive(data.rewardsTaken);
  if (Node* group = rewardsGroup.Get()) group->SetActive(!data.rewardsTaken);
}
