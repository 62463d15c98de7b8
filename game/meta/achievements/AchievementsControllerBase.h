#pragma once
// Generic achievements: counts progress per achievement in a saved list, announces each
// completion once and reports it to the platform service when there is one. A game
// derives from it with its definition list, its storage and the events that feed it:
//
//   class MyAchievements : public AchievementsControllerBase<MyDefs, AchievementDef<Cond>, Cond> {
//     AchievementsData& GetAchievementsData() override { return record.achievements; }
//     void SaveAchievementsData() override { saver.Save(); }
//     void ListenToEvents() override { game.onKill.Subscribe(this, [this] { IncrementType(KILL, 1); }); }
//   };
//
// Progress never exceeds the target, and a done achievement is never changed or announced
// again. Main thread.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/meta/achievements/AchievementDef.h"
#include "game/meta/achievements/AchievementsData.h"
#include "game/meta/achievements/ISocialAchievementsProvider.h"

namespace Toolkit {

template <class TDef, class A, class C>
class AchievementsControllerBase : public Behaviour {
 public:
  const TDef* definition = nullptr;
  std::shared_ptr<ISocialAchievementsProvider> socialProvider;  // optional
  Event<const A&> onAchievementDone;

  void Start() override {
    if (socialProvider) {
      // The service may answer after this controller is gone.
      Ref<AchievementsControllerBase> self(this);
      socialProvider->Load([self] {
        if (AchievementsControllerBase* controller = self.Get()) controller->OnSocialAchievementsLoaded();
      });
    }
    ListenToEvents();
  }

  void OnSocialAchievementsLoaded() { ReportAll(); }

  // The first definition with this id, or null.
  const A* GetAchievementDef(std::string_view id) const {
    if (!definition) return nullptr;
    for (const A& a : definition->achievements) {
      if (a.id == id) return &a;
    }
    return nullptr;
  }

  // The achievement's state; with `create`, a fresh one (progress 0) when it has none.
  // The pointer lasts until a state is added.
  AchievementState* GetState(const A& achievement, bool create) {
    AchievementsData& data = GetAchievementsData();
    if (AchievementState* s = data.Find(achievement.id)) return s;
    return create ? &data.Add(achievement.id) : nullptr;
  }

  static bool IsDone(const A& achievement, const AchievementState& state) {
    return state.progress >= achievement.targetCount;
  }

  void IncrementType(C condition, int32_t amount) {
    ForEachOf(condition, [&](const A& a) { Increment(a, amount); });
    SaveAchievementsData();
  }

  void SetType(C condition, int32_t value) {
    ForEachOf(condition, [&](const A& a) { Set(a, value); });
    SaveAchievementsData();
  }

  void UnlockAll() {
    if (definition) {
      for (const A& a : definition->achievements) Set(a, a.targetCount);
    }
    SaveAchievementsData();
  }

 protected:
  virtual AchievementsData& GetAchievementsData() = 0;
  virtual void SaveAchievementsData() = 0;
  // Subscribes to the game's events, which call IncrementType and SetType.
  virtual void ListenToEvents() = 0;

  void Increment(const A& achievement, int32_t amount) {
    AchievementState& state = *GetState(achievement, true);
    if (IsDone(achievement, state)) return;
    // Widened so that a large amount cannot overflow past the target.
    const int64_t sum = static_cast<int64_t>(state.progress) + amount;
    state.progress = static_cast<int32_t>(std::min<int64_t>(sum, achievement.targetCount));
    Check(achievement, state);
  }

  void Set(const A& achievement, int32_t value) {
    AchievementState& state = *GetState(achievement, true);
    if (IsDone(achievement, state)) return;
    state.progress = std::min(value, achievement.targetCount);
    Check(achievement, state);
  }

  // Reports every achievement already done, without announcing it again.
  void ReportAll() {
    if (!definition) return;
    for (const A& a : definition->achievements) {
      const AchievementState* state = GetState(a, false);
      if (state && IsDone(a, *state)) Report(a);
    }
  }

 private:
  template <class Fn>
  void ForEachOf(C condition, Fn fn) {
    if (!definition) return;
    for (const A& a : definition->achievements) {
      if (a.conditionType == condition) fn(a);
    }
  }

  void Check(const A& achievement, const AchievementState& state) {
    if (!IsDone(achievement, state)) return;
    Log::Info("Achievement " + state.id + " done", this);
    Report(achievement);
    onAchievementDone.Invoke(achievement);
  }

  void Report(const A& achievement) {
    if (socialProvider) socialProvider->ReportAchievement(achievement.platformId, 100.0);
  }
};

}  // namespace Toolkit
