#pragma once
// One mission of the missions list: its sentence, a progress gauge and count, the reward,
// and what state it is in (the animator bools "Complete" and "RewardsTaken", and marks that
// show the same without an animator: a claimable mission glows, a claimed one is ticked).
// It keeps a copy of the mission's record: the list rebuilds its slots whenever the batch
// changes, so the copy never outlives what it shows.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/meta/MissionDef.h"
#include "game/meta/MissionsSavedData.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIIncrementableGauge.h"

class MissionsController;

class UIMissionSlot : public Behaviour {
 public:
  Ref<Toolkit::UIIncrementableGauge> progressGauge;
  Ref<Toolkit::TextWrapper> progressCount;
  Ref<Toolkit::UIIncrementableCounter> rewards;
  Ref<Toolkit::TextWrapper> description;
  Ref<Animator> anim;            // optional: bools "Complete", "RewardsTaken"
  Ref<MissionsController> controller;
  Ref<Node> completeMark;        // optional: complete, reward waiting
  Ref<Node> rewardsTakenMark;    // optional: reward claimed
  Ref<Node> rewardsGroup;        // optional: hidden once the reward is claimed

  const MissionDef* missionDef = nullptr;
  MissionSavedData missionData;

  void Setup(const MissionDef& def, const MissionSavedData& data, MissionsController* missions);

  // The mission's goal as a sentence of the current language.
  static std::string GetMissionDescription(const MissionDef& mission);

  static void Reflect(Reflector<UIMissionSlot>& r) {
    r.Field("progressGauge", &UIMissionSlot::progressGauge)
        .Field("progressCount", &UIMissionSlot::progressCount)
        .Field("rewards", &UIMissionSlot::rewards)
        .Field("description", &UIMissionSlot::description)
        .Field("anim", &UIMissionSlot::anim)
        .Field("completeMark", &UIMissionSlot::completeMark)
        .Field("rewardsTakenMark", &UIMissionSlot::rewardsTakenMark)
        .Field("rewardsGroup", &UIMissionSlot::rewardsGroup);
  }
};
