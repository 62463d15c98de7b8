#pragma once
// Small runs for the waves and score tests: the fixture's joining pieces, sections whose spawn
// points lie at known distances from the player's start, two enemy templates and a player.
// The start piece puts the player at (0, 0, 1) and the first section's entry at z = 6, so a
// point at local (0, 0, z) of the first section is z + 5 from the player.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/actors/AI.h"
#include "game/RegisterActorsTypes.h"
#include "game/level/CoreController.h"
#include "tests/game/level/CoreControllerRig.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/meta/RegisterMetaTypes.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/game/level/LevelFixtures.h"
#include "tests/support/SceneFixture.h"

namespace WaveFixtures {

// A spawn point at local (x, 0, z); `forced` names an enemy template or is empty.
inline std::string Point(const std::string& name, float x, float z, const std::string& forced = {}) {
  std::string c = R"({"$type": "AISpawnPos")" + (forced.empty() ? std::string() : R"(, "forcePrefab": "@t/)" + forced + "\"") + "}";
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [)" + c + "]}";
}

// A section ten units long with a reward spawner and a trap; `waves` lists each wave's
// points, or one loose group when `loose`.
inline std::string Section(const std::vector<std::vector<std::string>>& waves, bool loose = false) {
  std::string children;
  std::string names;
  for (std::size_t w = 0; w < waves.size(); ++w) {
    std::string points;
    for (const auto& p : waves[w]) points += (points.empty() ? "" : ", ") + p;
    const std::string name = "Wave" + std::to_string(w);
    if (loose) {
      children += ", " + points;
      continue;
    }
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
    children += R"(, {"name": ")" + name + R"(", "components": [{"$type": "AIWaveCont"}], "children": [)" + points + "]}";
  }
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "Section", "sectionStart": "In", "sectionEnd": "Out", "waves": [)" +
         names + R"(]}],
    "children": [
      {"name": "In"}, {"name": "Out", "position": [0, 0, 10]},
      {"name": "Reward", "position": [0, 0, 8], "components": [{"$type": "CompleteSectionSpawner", "toSpawn": "@t/Coin"}]},
      {"name": "Trap", "components": [{"$type": "Trap"}]})" +
         children + "]}}";
}

inline std::string Enemy(int difficulty) {
  return R"({"$type": "Template", "root": {"components": [{"$type": "Character"}, {"$type": "AI", "difficulty": )" +
         std::to_string(difficulty) + "}]}}";
}

inline std::string Hero() {
  return R"({"$type": "Template", "root": {"components": [{"$type": "Character"}, {"$type": "Player", "charac": "."}],
    "children": [{"name": "Picker", "components": [{"$type": "PickupPicker"}]}]}})";
}

// Level 0 fills every point, level 1 half of them; both draw difficulty 0.
inline std::string Def(const std::string& extra = {}) {
  return R"({"$type": "CoreDef", "startPrefab": "@t/Start", "transitionPrefab": "@t/Transition",
    "finishPrefab": "@t/Finish", "sections": ["@t/Three"], "ais": ["@t/Grunt", "@t/Brute"],
    "spawnCharacSafeRadius": 9, "deathY": -10, "aiDieScore": 10, "resetComboDelay": 1, "feverStartScore": 20,
    "currencyPerFollower": 3, "followerReachEndScore": 50, "followerPrefab": "@t/Buddy",
    "levelsHard": [
      {"levelCount": 1, "sectionCount": 1, "allowMirrorSections": false, "aiDiffPool": [{"element": 0}],
       "randomDiffPool": [{"element": 0}]},
      {"levelCount": 1, "sectionCount": 1, "allowMirrorSections": false, "aiDiffPool": [{"element": 0}],
       "randomDiffPool": [{"element": 0}], "aiFillRatio": 0.5}])" +
         extra + "}";
}

inline std::vector<std::pair<std::string, std::string>> Files(const std::string& def = Def()) {
  using LevelFixtures::Piece;
  return {
      {"t/Start", Piece()},
      {"t/Transition", Piece()},
      {"t/Finish", Piece()},
      {"t/Grunt", Enemy(0)},
      {"t/Brute", Enemy(1)},
      {"t/Hero", Hero()},
      {"t/Coin", R"({"$type": "Template", "root": {}})"},
      {"t/Skin", R"({"$type": "PlayerSkinDef", "playerPrefab": "@t/Hero"})"},
      // Waves of 2, 1 and 3; the first wave's second point forces the difficulty-1 template.
      {"t/Three", Section({{Point("A", -1, 5), Point("B", 1, 5, "Brute")},
                           {Point("C", 0, 6)},
                           {Point("D", -1, 7), Point("E", 0, 7), Point("F", 1, 7)}})},
      // Loose points 8, 9 and 10 from the player's start.
      {"t/Near", Section({{Point("P8", 0, 3), Point("P9", 0, 4), Point("P10", 0, 5)}}, true)},
      {"t/Five", Section({{Point("A", -2, 5), Point("B", -1, 5), Point("C", 0, 5), Point("D", 1, 5), Point("E", 2, 5)}})},
      {"t/One", Section({{Point("A", 0, 5)}})},
      {"t/Loose", Section({{Point("A", -1, 5), Point("B", 0, 5), Point("C", 1, 5)}}, true)},
      // Two loose points and a follower waiting between them.
      {"t/Rescue", Section({{Point("A", -1, 5), Point("B", 1, 5),
                             R"({"name": "Spot", "position": [0, 0, 6], "components": [{"$type": "FollowerSpawnPos"}]})"}},
                           true)},
      {"t/Buddy", R"({"$type": "Template", "root": {"components": [{"$type": "Character"},
                     {"$type": "Follower", "Charac": "."}]}})"},
      {"t/Core", def},
  };
}

}  // namespace WaveFixtures

// A level controller over the wave fixtures, its events recorded in order.
class WaveRunFixture : public SceneFixture {
 protected:
  WaveRunFixture() {
    RegisterDataTypes();
    RegisterPhysicsTypes();
    RegisterToolkitTypes();
    RegisterMetaTypes();
    RegisterLevelTypes();
    RegisterActorsTypes();
    EXPECT_TRUE(db.LoadTexts(WaveFixtures::Files())) << ::testing::PrintToString(db.Errors());
    def = db.Get<CoreDef>("t/Core");
    core = CoreControllerRig::Add(*scene, def);
    core->SetPlayerSkin(db.Get<PlayerSkinDef>("t/Skin"));
    CoreControllerRig::RecordEvents(*core, events,
                                    {"wave", "sectionStarted", "cleaned", "completed", "won", "sizeUp", "trap", "revive"});
    core->onScore.Subscribe([this](int32_t points, Transform*, CoreController::ScoreType type) {
      scores.emplace_back(points, type);
    });
    core->onWinCurrency.Subscribe([this](int32_t amount, Transform* origin) { won.emplace_back(amount, origin); });
  }

  // Builds a run of the named section alone, at level index `levelIdx`.
  void Build(const std::string& section, int64_t levelIdx = 0, int sections = 1) {
    core->debugForcedLevel.assign(static_cast<std::size_t>(sections),
                                  db.Get<Template>("t/" + section)->Root()->GetComponent<Section>());
    core->Warmup(levelIdx);
    events.clear();
    scores.clear();
    won.clear();
  }
  void Kill(std::size_t index) { core->CurrentAIs.at(index)->Charac()->DieNow(0.0f); }
  // Kills the enemies alive now, not those of the waves their deaths bring.
  void KillAll() {
    const std::vector<Ref<AI>> wave = core->CurrentAIs;
    for (const Ref<AI>& ai : wave) ai->Charac()->DieNow(0.0f);
  }
  Character* Hero() const { return core->CurrentPlayer ? core->CurrentPlayer->charac.Get() : nullptr; }

  AssetDatabase db;
  const CoreDef* def = nullptr;
  CoreController* core = nullptr;
  std::vector<std::string> events;
  std::vector<std::pair<int32_t, CoreController::ScoreType>> scores;
  std::vector<std::pair<int32_t, Transform*>> won;
};
