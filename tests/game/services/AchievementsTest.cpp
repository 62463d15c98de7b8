/*
 * Checks an achievements controller through a small subclass with two kinds of condition. Calls by
 * condition type move the progress of the achievements of that type up to their targets; reaching
 * a target announces the achievement to subscribers and reports it to the social provider. The
 * fixture wires definition, provider and listener first, and the tests then compare progress,
 * announcements, reports and the number of saves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/meta/achievements/AchievementsControllerBase.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

enum class Cond { KILLS, LEVELS };
using Achievement = AchievementDef<Cond>;
using Achievements = AchievementsDef<Achievement, Cond>;

// Load only stores its callback, so a test decides when the service answers, even after the
// controller is gone. Reports are kept as "id percent" with the percent cut to a whole number.
class RecordingProvider final : public ISocialAchievementsProvider {
 public:
  void Load(std::function<void()> onLoaded) override { pendingLoad = std::move(onLoaded); }
  void ReportAchievement(std::string_view platformId, double percent) override {
    reports.push_back(std::string(platformId) + " " + std::to_string(static_cast<int>(percent)));
  }
  std::function<void()> pendingLoad;
  std::vector<std::string> reports;
};

// Supplies the storage and hooks the base class asks for. The data stays in memory and is public,
// so a test can seed progress before the first frame; saves and listens count the hook calls.
class TestAchievements final : public AchievementsControllerBase<Achievements, Achievement, Cond> {
 public:
  AchievementsData data;
  int saves = 0;
  int listens = 0;

 protected:
  AchievementsData& GetAchievementsData() override { return data; }
  void SaveAchievementsData() override { ++saves; }
  void ListenToEvents() override { ++listens; }
};

class AchievementsTest : public SceneFixture {
 protected:
  AchievementsTest() {
    def.achievements = {{"kill5", "p.kill5", Cond::KILLS, 5}, {"kill10", "p.kill10", Cond::KILLS, 10},
                        {"level3", "p.level3", Cond::LEVELS, 3}};
    Node* n = MakeNode("Achievements");
    // Inactive while it is wired, so that nothing run on activation meets a controller without its
    // definition or provider.
    n->SetActive(false);
    controller = n->AddComponent<TestAchievements>();
    controller->definition = &def;
    controller->socialProvider = provider;
    controller->onAchievementDone.Subscribe([this](const Achievement& a) { done.push_back(a.id); });
    n->SetActive(true);
  }
  // Returns -1 when the achievement has no state yet; passing false asks for the state without
  // creating one. The id must be in the definition, since the result of GetAchievementDef is
  // dereferenced and is null for an unknown id.
  int Progress(const char* id) {
    const AchievementState* s = controller->GetState(*controller->GetAchievementDef(id), false);
    return s ? s->progress : -1;
  }
  Achievements def;
  std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
  TestAchievements* controller = nullptr;
  std::vector<std::string> done;
};

TEST_F(AchievementsTest, IncrementCompletesTheSmallerTargetAndCountsTheOther) {
  controller->IncrementType(Cond::KILLS, 7);
  // An increment of 7 stops at the target of 5 here and counts in full towards the target of 10.
  EXPECT_EQ(Progress("kill5"), 5);
  EXPECT_EQ(Progress("kill10"), 7);
  EXPECT_EQ(Progress("level3"), -1);
  EXPECT_EQ(done, std::vector<std::string>{"kill5"});
  EXPECT_EQ(provider->reports, std::vector<std::string>{"p.kill5 100"});
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[info] Achievement kill5 done"});
  // One call gives one save, although it changed two achievements.
  EXPECT_EQ(controller->saves, 1);

  controller->IncrementType(Cond::KILLS, 2000000000);  // no overflow past the target
  EXPECT_EQ(Progress("kill5"), 5);
  EXPECT_EQ(Progress("kill10"), 10);
  EXPECT_EQ(done, (std::vector<std::string>{"kill5", "kill10"}));
  EXPECT_EQ(controller->data.states.size(), 2u);
}

TEST_F(AchievementsTest, SetLowersProgressUntilDoneThenNeverChangesIt) {
  controller->SetType(Cond::LEVELS, 2);
  controller->SetType(Cond::LEVELS, 1);
  // Setting 1 after 2 lowers the progress, which is allowed while the target of 3 is not reached.
  EXPECT_EQ(Progress("level3"), 1);
  EXPECT_TRUE(done.empty());
  controller->SetType(Cond::LEVELS, 9);
  EXPECT_EQ(Progress("level3"), 3);
  controller->SetType(Cond::LEVELS, 0);
  controller->IncrementType(Cond::LEVELS, 1);
  EXPECT_EQ(Progress("level3"), 3);
  EXPECT_EQ(done, std::vector<std::string>{"level3"});
  // Each of the five calls saved, including the last two, which left the finished achievement at
  // 3.
  EXPECT_EQ(controller->saves, 5);
}

TEST_F(AchievementsTest, FirstFrameLoadsTheServiceWhichThenHearsWhatIsAlreadyDone) {
  // Seeded with progress only: kill5 stands at its target of 5 and counts as done, kill10 is at 4
  // of 10 and must not be reported.
  controller->data.states = {{"kill5", 5}, {"kill10", 4}};
  Step();
  EXPECT_EQ(controller->listens, 1);
  ASSERT_TRUE(provider->pendingLoad);
  provider->pendingLoad();
  EXPECT_EQ(provider->reports, std::vector<std::string>{"p.kill5 100"});
  EXPECT_TRUE(done.empty());  // reporting again announces nothing

  // An answer arriving after the controller is gone is ignored.
  provider->reports.clear();
  // The fixture shares ownership of the provider, so the stored callback outlives the controller.
  // The controller pointer must not be used after this line.
  scene->DestroyImmediate(controller->node());
  provider->pendingLoad();
  EXPECT_TRUE(provider->reports.empty());
}

TEST_F(AchievementsTest, UnlockAllCompletesEveryAchievementOnce) {
  controller->IncrementType(Cond::KILLS, 5);
  // kill5 is already done; clearing the list leaves only what UnlockAll itself completes.
  done.clear();
  controller->UnlockAll();
  EXPECT_EQ(done, (std::vector<std::string>{"kill10", "level3"}));
  EXPECT_EQ(Progress("kill10"), 10);
  EXPECT_EQ(controller->GetAchievementDef("nope"), nullptr);
  const Achievement& first = *controller->GetAchievementDef("kill5");
  // The lookup returns the definition's own element, not a copy.
  EXPECT_EQ(&first, &def.achievements[0]);
}

}  // namespace
