// A whole level played headless: the application, level, missions and analytics controllers
// as in the main scene, over a two-section level of small test templates. A scripted player
// walks up the level, knocks out every enemy it meets and stops on each finish target; the
// run is won, the next level is saved, a mission counts the kills of one enemy template and
// the analytics journal holds the run's progression and ratios.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "game/actors/FinalTarget.h"
#include "game/app/AppController.h"
#include "game/app/MetaDef.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "game/RegisterGameTypes.h"
#include "game/meta/MissionsController.h"
#include "game/meta/MissionsDef.h"
#include "game/services/analytics/AnalyticsController.h"
#include "tests/game/app/SavedDataFixture.h"
#include "tests/game/level/WaveFixtures.h"

namespace {

// A joining piece six units long with a floor and a finish-target trigger over its middle.
std::string Piece(bool last) {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "SectionTransition", "start": "Start", "end": "End", "playerStart": "PlayerStart",
                    "target": "Target"}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 3], "scale": [6, 1, 6], "components": [{"$type": "BoxCollider"}]},
      {"name": "Start"}, {"name": "End", "position": [0, 0, 6]}, {"name": "PlayerStart", "position": [0, 0, 1]},
      {"name": "Target", "position": [0, 1, 3], "components": [
        {"$type": "BoxCollider", "size": [4, 2, 2], "isTrigger": true}, {"$type": "FinalTarget", "last": )" +
         std::string(last ? "true" : "false") + "}]}]}}";
}

// A section twelve units long with a floor; its points stand more than four units from the
// way in.
std::string Section(const std::string& waves, const std::string& children) {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "Section", "sectionStart": "In", "sectionEnd": "Out", "waves": [)" +
         waves + R"(]}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 6], "scale": [8, 1, 12], "components": [{"$type": "BoxCollider"}]},
      {"name": "In"}, {"name": "Out", "position": [0, 0, 12]})" +
         children + "]}}";
}

std::string Hero() {
  return R"({"$type": "Template", "root": {"layer": 9, "components": [
    {"$type": "RigidBody", "mass": 1}, {"$type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.4, "height": 1.6},
    {"$type": "Character", "maxSpeed": 5, "maxAccel": 100, "body": ".", "collider": "."},
    {"$type": "Player", "charac": "."}, {"$type": "PickupPicker"}]}})";
}

std::vector<std::pair<std::string, std::string>> Files() {
  using WaveFixtures::Point;
  return {
      {"t/Start", Piece(false)},
      {"t/Transition", Piece(false)},
      {"t/Finish", Piece(true)},
      {"t/Grunt", WaveFixtures::Enemy(0)},
      {"t/Brute", WaveFixtures::Enemy(1)},
      {"t/Hero", Hero()},
      {"t/Skin", R"({"$type": "PlayerSkinDef", "playerPrefab": "@t/Hero", "purchaseCost": 0})"},
      // Two waves, a brute in each.
      {"t/Yard", Section(R"("W0", "W1")", R"(, {"name": "W0", "components": [{"$type": "AIWaveCont"}], "children": [)" +
                                              Point("A", -1, 8) + ", " + Point("B", 1, 8, "Brute") + R"(]},
        {"name": "W1", "components": [{"$type": "AIWaveCont"}], "children": [)" +
                                              Point("C", 0, 10, "Brute") + "]}")},
      // One wave of grunts and a brute.
      {"t/Alley", Section(R"("W0")", R"(, {"name": "W0", "components": [{"$type": "AIWaveCont"}], "children": [)" +
                                         Point("A", -2, 8) + ", " + Point("B", 2, 8) + ", " + Point("C", 0, 9, "Brute") +
                                         "]}")},
      {"t/Core", R"({"$type": "CoreDef", "startPrefab": "@t/Start", "transitionPrefab": "@t/Transition",
        "finishPrefab": "@t/Finish", "sections": ["@t/Yard"], "ais": ["@t/Grunt", "@t/Brute"],
        "spawnCharacSafeRadius": 4, "deathY": -10, "aiDieScore": 10, "resetComboDelay": 1.5, "feverStartScore": 20,
        "levelsHard": [{"levelCount": 1, "sectionCount": 2, "allowMirrorSections": false,
                        "aiDiffPool": [{"element": 0}], "forcedSections": ["@t/Yard", "@t/Alley"]}]})"},
      {"t/PushBrutes", R"({"$type": "MissionDef", "validateCondition": {"validateConditionType": "PUSH_X_SPECIFIC_ENEMIES",
        "validateConditionId": "Brute", "validateQty": 10}, "unlockCondition": {"unlockType": "UNLOCKED"}, "rewards": 5})"},
      {"t/Missions", R"({"$type": "MissionsDef", "missionBatchCount": 1, "missionDurationsSeconds": 86400,
        "allMissions": ["t/PushBrutes"]})"},
  };
}

class LevelPlayTest : public SavedDataFixture {
 protected:
  LevelPlayTest() {
    RegisterGameTypes();
    Layers::SetName(9, "Player");
    EXPECT_TRUE(db.LoadTexts(Files())) << ::testing::PrintToString(db.Errors());
    Platform::Set(std::make_unique<JsonLinesAnalytics>(*storage));
    world = std::make_unique<PhysicsWorld>(*scene);
    loop->AddSystem(*world);
    skin = db.Get<PlayerSkinDef>("t/Skin");
    meta.skins = {skin};

    Node* app = MakeAppRig(*db.Get<CoreDef>("t/Core"), &meta, saved, appController, core);
    missions = app->CreateChild("Missions")->AddComponent<MissionsController>();
    missions->missionsDef = db.Get<MissionsDef>("t/Missions");
    missions->savedDataController = saved;
    appController->missionsController = missions;
    analytics = MakeNode("Analytics")->AddComponent<AnalyticsController>();
    analytics->app = appController;
    core->onGameWon.Subscribe([this] { ++wins; });
    app->SetActive(true);
    Step(1);
  }
  ~LevelPlayTest() override {
    loop.reset();
    scene.reset();
    world.reset();
    Layers::ResetNames();
  }

  Character* Hero() const { return core->CurrentPlayer ? core->CurrentPlayer->charac.Get() : nullptr; }

  // The scripted player: walks up the level while the run plays, knocks out the enemies that
  // are awake in front of it, and lifts its finger on every finish target it reaches.
  void Play(int maxFrames) {
    for (int frame = 0; frame < maxFrames && wins == 0; ++frame) {
      const bool playing = core->GameStateMachine.CurrentState == &core->GS_STARTED;
      if (playing && !Hero()->OnTarget) {
        core->InputDown();
        core->InputMove({0.0f, 1.0f});
      } else {
        core->InputUp();
      }
      while (playing && !core->CurrentAIs.empty()) {
        AI* enemy = core->CurrentAIs.front().Get();
        if (!enemy->Charac()->CanMove) break;
        enemy->Charac()->DieNow(0.0f);
        ++kills;
      }
      Step(1);
    }
  }

  AssetDatabase db;
  std::unique_ptr<PhysicsWorld> world;
  MetaDef meta;
  const PlayerSkinDef* skin = nullptr;
  SavedDataController* saved = nullptr;
  AppController* appController = nullptr;
  CoreController* core = nullptr;
  MissionsController* missions = nullptr;
  AnalyticsController* analytics = nullptr;
  int wins = 0;
  int kills = 0;
};

TEST_F(LevelPlayTest, AScriptedPlayerClearsBothSectionsWinsAndTheNextLevelIsSaved) {
  ASSERT_EQ(core->GameStateMachine.CurrentState, &core->GS_WARMUP);
  ASSERT_NE(Hero(), nullptr);
  ASSERT_EQ(core->CurrentLevel().size(), 2u);
  appController->Go();
  Play(60 * 30);
  ASSERT_EQ(wins, 1);
  EXPECT_EQ(core->GameStateMachine.CurrentState, &core->GS_WON);
  Step(30);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(kills, 6);
  EXPECT_EQ(core->AiKilledLevel, 6);
  EXPECT_EQ(core->AiToKillLevel, 6);
  EXPECT_GT(core->Score, 0);

  SavedData disk;
  std::string error;
  ASSERT_TRUE(PersitantDataUtils::FromText(ReadFile(FILE_NAME), disk, error)) << error;
  EXPECT_EQ(disk.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 1);

  // Three brutes among the six, counted by their template's name.
  ASSERT_EQ(disk.currentMissions.currentMissionBatch.size(), 1u);
  EXPECT_EQ(disk.currentMissions.currentMissionBatch[0].progress, 3);

  const std::string journal = ReadFile(JsonLinesAnalytics::FILE_NAME);
  for (const char* line : {R"("event":"progression","status":"start","name":"level_0")",
                           R"("event":"progression","status":"complete","name":"level_0")",
                           // Only the first wave is counted as the section's enemies.
                           R"("event":"design","name":"Section_Kill_Ratio_Yard","value":1.5)",
                           R"("event":"design","name":"Section_Kill_Ratio_Alley","value":1.0)",
                           R"("event":"design","name":"Level_Kill_Ratio_0","value":1.0)",
                           R"("event":"design","name":"Level_Save_Ratio_0","value":1.0)"}) {
    EXPECT_NE(journal.find(line), std::string::npos) << line << "\n" << journal;
  }
}

}  // namespace
