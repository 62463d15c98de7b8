#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/FollowerBase.h"
#include "game/actors/FollowerSpawnPos.h"
#include "game/actors/Pickup.h"
#include "game/actors/Trap.h"
#include "game/actors/TrapTrigger.h"
#include "game/level/CoreController.h"
#include "game/toolkit/PooledObject.h"
#include "tests/game/app/ShippedDataFixture.h"
#include "tests/game/level/CoreControllerRig.h"

namespace {

constexpr int64_t FIRST_LEVELS = 30;

// An effect a level object plays: a pooled copy that makes its sound.
bool PooledWithSound(const Toolkit::FX* fx) {
  return fx && fx->node().GetComponent<Toolkit::PooledObject>() && fx->soundFx.IsSet();
}

std::string At(Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// The shipped level content: every section template and every level of the first thirty
// builds a run whose finish an agent can walk to, whose enemies stand on the navigation
// mesh within reach, and whose waves are few enough to play in a few minutes.
class ContentTest : public ShippedDataFixture {
 protected:
  ContentTest() {
    def = db.Get<CoreDef>("core/CoreDef");
    nav = std::make_unique<NavigationSystem>(db.Get<NavigationSettings>("settings/NavigationSettings"));
    core = CoreControllerRig::Add(*scene, def);
    core->random = Random(20240611);
    loop->AddSystem(animation);
  }
  // The level's animators read their controllers while the scene goes away: scene first.
  ~ContentTest() override {
    loop.reset();
    scene.reset();
  }

  // A fresh agent of `agentType` at `from` finds a complete path to `to`.
  ::testing::AssertionResult Walkable(Vector3 from, Vector3 to, int agentType) {
    Node* walker = MakeNode("Walker");
    walker->transform.SetPosition(from);
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->SetAgentTypeIndex(agentType);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!agent->Warp(from)) {
      result = ::testing::AssertionFailure() << "no mesh under " << At(from);
    } else if (!agent->SetDestination(to) || agent->PathStatus() != NavMeshPathStatus::PATH_COMPLETE) {
      result = ::testing::AssertionFailure() << "no complete path from " << At(from) << " to " << At(to);
    }
    Destroy(walker);
    return result;
  }

  // The built run: the finish is reachable from the player's start for both agent types,
  // and every spawn point of every wave stands on the enemies' mesh, above the death height,
  // with a way to the section's own finish target.
  void CheckRun(const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(core->startTrans && core->finalTrans);
    const Vector3 start = core->startTrans->playerStart->transform.Position();
    const Vector3 finish = core->finalTrans->target->transform.Position();
    for (int agentType : {0, 1}) {
      ASSERT_TRUE(nav->HasNavMesh(agentType));
      EXPECT_TRUE(Walkable(start, finish, agentType)) << "agent " << agentType;
    }
    for (const Ref<Section>& ref : core->CurrentLevel()) {
      const Section* section = ref.Get();
      ASSERT_TRUE(section && section->endTransition && section->endTransition->target);
      SCOPED_TRACE(section->Name());
      const Vector3 target = section->endTransition->target->transform.Position();
      const int waves = section->HasWaves() ? static_cast<int>(section->waves.size()) : 1;
      EXPECT_GE(waves, 1);
      EXPECT_LE(waves, 3);
      // Followers wait where they can walk to the finish with the player.
      std::vector<FollowerSpawnPos*> followers;
      section->node().GetComponentsInChildren(followers);
      for (FollowerSpawnPos* f : followers) {
        const Vector3 p = f->transform().Position();
        EXPECT_GT(p.y, def->deathY);
        EXPECT_TRUE(Walkable(p, target, 1)) << f->Name();
        if (FollowerBase* base = f->followerBase.Get()) {
          EXPECT_TRUE(base->node().IsChildOf(section->node()));
        }
      }
      for (int w = 0; w < waves; ++w) {
        const std::vector<AISpawnPos*> points = section->GetSpawnPosList(w);
        EXPECT_GE(points.size(), 2u) << "wave " << w;
        for (AISpawnPos* point : points) {
          const Vector3 p = point->transform().Position();
          EXPECT_GT(p.y, def->deathY);
          NavMeshHit hit;
          EXPECT_TRUE(nav->SamplePosition(p, hit, 0.6f, 0)) << "wave " << w << " " << At(p);
          EXPECT_TRUE(Walkable(p, target, 0)) << "wave " << w;
        }
      }
    }
  }

  void ExpectNoErrors() {
    for (const auto& line : log.Lines()) EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
  }

  AnimationSystem animation{*scene};
  const CoreDef* def = nullptr;
  std::unique_ptr<NavigationSystem> nav;
  CoreController* core = nullptr;
};

TEST_F(ContentTest, EveryLevelKindBuildsAWalkableRun) {
  ASSERT_TRUE(def);
  ASSERT_GE(nav->AgentTypeCount(), 2);
  // Regular ranges, the special levels (every fifth) and indices past every range.
  for (int64_t levelIdx : {0, 2, 3, 4, 9, 12, 19, 40, 41}) {
    core->Warmup(levelIdx);
    const LevelDef* level = core->currentLevelDef;
    ASSERT_TRUE(level) << "level " << levelIdx;
    const int expected =
        level->forcedSections.empty() ? level->sectionCount : static_cast<int>(level->forcedSections.size());
    EXPECT_EQ(static_cast<int>(core->CurrentLevel().size()), expected) << "level " << levelIdx;
    ASSERT_TRUE(core->startTrans && core->finalTrans);
    const Vector3 from = core->startTrans->playerStart->transform.Position();
    const Vector3 to = core->finalTrans->target->transform.Position();
    for (int agentType : {0, 1}) {
      ASSERT_TRUE(nav->HasNavMesh(agentType));
      EXPECT_TRUE(Walkable(from, to, agentType)) << "level " << levelIdx << ", agent " << agentType;
    }
    Step();
  }
  ExpectNoErrors();
}

TEST_F(ContentTest, CatalogueSpansFourDifficultiesAndEveryLevelDrawsFromIt) {
  ASSERT_TRUE(def);
  std::map<int32_t, int> perDifficulty;
  for (const Ref<Section>& s : def->sections) {
    ASSERT_TRUE(s);
    perDifficulty[s->difficulty] += 1;
  }
  EXPECT_GE(def->sections.size(), 12u);
  EXPECT_GE(perDifficulty.size(), 4u);
  EXPECT_FALSE(def->spawnGroups.empty());
  // Some sections hold followers, some of those in a base.
  int withFollowers = 0, withBases = 0;
  for (const Ref<Section>& s : def->sections) {
    std::vector<FollowerSpawnPos*> followers;
    s->node().GetComponentsInChildren(followers, true);
    withFollowers += followers.empty() ? 0 : 1;
    withBases += std::any_of(followers.begin(), followers.end(), [](FollowerSpawnPos* f) { return f->followerBase; });
  }
  EXPECT_GE(withFollowers, 4);
  EXPECT_GE(withBases, 2);
  EXPECT_EQ(def->specialLevelFrequency, 5);

  const LevelDef* previous = nullptr;
  for (int64_t i = 0; i < FIRST_LEVELS; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const LevelDef* level = def->GetLevel(i);
    ASSERT_TRUE(level);
    const bool special = (i + 1) % 5 == 0;
    const std::vector<LevelDef>& list = special ? def->specialLevelsHard : def->levelsHard;
    EXPECT_TRUE(level >= list.data() && level < list.data() + list.size()) << "special " << special;
    // Every difficulty a pool can yield has sections; enemies come in difficulties 0 to 2.
    for (const auto* pool : {&level->randomDiffPool, &level->randomDiffPoolAlt}) {
      for (const DifficultyPoolElem& e : *pool) EXPECT_EQ(perDifficulty.count(e.element), 1u) << e.element;
    }
    EXPECT_FALSE(level->aiDiffPool.empty());
    for (const DifficultyPoolElem& e : level->aiDiffPool) {
      EXPECT_GE(e.element, 0);
      EXPECT_LE(e.element, 2);
    }
    EXPECT_GT(level->aiFillRatio, 0.0f);
    EXPECT_LE(level->aiFillRatio, 1.0f);
    if (!special) {
      // Regular levels only get harder.
      if (previous) {
        EXPECT_GE(level->sectionCount, previous->sectionCount);
        EXPECT_GE(level->aiFillRatio, previous->aiFillRatio);
        EXPECT_GE(level->aiSpeedRatio, previous->aiSpeedRatio);
      }
      previous = level;
    }
  }
}

TEST_F(ContentTest, EverySectionTemplateBuildsAPlayableRunOnItsOwn) {
  ASSERT_TRUE(def);
  // The catalogue and the sections only special levels force.
  std::vector<Ref<Section>> templates;
  std::set<const Section*> seen;
  auto add = [&](const Ref<Section>& s) {
    if (seen.insert(s.Get()).second) templates.push_back(s);
  };
  for (const Ref<Section>& s : def->sections) add(s);
  for (const auto* list : {&def->levelsHard, &def->specialLevelsHard}) {
    for (const LevelDef& level : *list) {
      for (const Ref<Section>& s : level.forcedSections) add(s);
    }
  }
  for (const Ref<Section>& source : templates) {
    ASSERT_TRUE(source);
    core->debugForcedLevel = {source};
    core->Warmup(0);
    ASSERT_EQ(core->CurrentLevel().size(), 1u);
    CheckRun(source->Name());
    // Whichever group a slot draws, its points stand on the enemies' mesh.
    std::vector<AISpawnGroupPos*> slots;
    core->levelRoot->GetComponentsInChildren(slots);
    for (AISpawnGroupPos* slot : slots) {
      for (const Ref<AISpawnGroup>& group : def->spawnGroups) {
        std::vector<AISpawnPos*> points;
        group->node().GetComponentsInChildren(points, true);
        for (AISpawnPos* point : points) {
          const Vector3 p = slot->transform().TransformPoint(point->transform().LocalPosition());
          NavMeshHit hit;
          EXPECT_TRUE(nav->SamplePosition(p, hit, 0.6f, 0))
              << source->Name() << " " << slot->Name() << " " << group->Name() << " " << At(p);
        }
      }
    }
    // Its traps fire from a button, and its pickups say what they give.
    std::vector<TrapTrigger*> buttons;
    core->levelRoot->GetComponentsInChildren(buttons, true);
    for (TrapTrigger* button : buttons) EXPECT_TRUE(button->trap && button->trap->anim) << source->Name();
    // Traps and follower bases show and sound what they do.
    std::vector<Trap*> traps;
    core->levelRoot->GetComponentsInChildren(traps, true);
    for (Trap* trap : traps) EXPECT_TRUE(PooledWithSound(trap->triggerFx.Get())) << source->Name() << " " << trap->Name();
    std::vector<FollowerBase*> bases;
    core->levelRoot->GetComponentsInChildren(bases, true);
    for (FollowerBase* base : bases) EXPECT_TRUE(PooledWithSound(base->activeFx.Get())) << source->Name() << " " << base->Name();
    std::vector<Pickup*> pickups;
    core->levelRoot->GetComponentsInChildren(pickups, true);
    for (Pickup* pickup : pickups) {
      EXPECT_TRUE(pickup->pickFx) << source->Name();
      EXPECT_GT(pickup->qty, 0) << source->Name();
      // Over ground the player can walk to (the followers' mesh is the player's size).
      NavMeshHit hit;
      const Vector3 p = pickup->transform().Position();
      EXPECT_TRUE(nav->SamplePosition(p, hit, 1.2f, 1)) << source->Name() << " " << pickup->Name() << " " << At(p);
    }
    Step();
  }
  ExpectNoErrors();
}

TEST_F(ContentTest, TrapDoorsDropOpenUnderTheCrowdAndCloseAgain) {
  ASSERT_TRUE(def);
  auto trapyard = std::find_if(def->sections.begin(), def->sections.end(),
                               [](const Ref<Section>& s) { return s && s->Name() == "Trapyard"; });
  ASSERT_NE(trapyard, def->sections.end());
  core->debugForcedLevel = {*trapyard};
  core->Warmup(0);
  std::vector<Trap*> traps;
  core->levelRoot->GetComponentsInChildren(traps);
  ASSERT_EQ(traps.size(), 1u);
  Node* panel = traps[0]->node().Find("Model/Panel");
  ASSERT_TRUE(panel);
  auto* collider = panel->GetComponent<BoxCollider>();
  ASSERT_TRUE(collider);
  auto bounds = [&] {
    Vector3 min, max;
    collider->WorldBounds(min, max);
    return std::pair{min, max};
  };
  Step(10);
  const auto closed = bounds();
  EXPECT_NEAR(closed.second.y, 0.0f, 0.05f);  // flush with the ground around it

  traps[0]->Trigger();
  Step(40);
  const auto open = bounds();
  EXPECT_LT(open.second.y, 0.3f);
  EXPECT_LT(open.first.y, -3.0f);  // hangs down: whatever stood on it falls

  Step(180);
  const auto again = bounds();
  EXPECT_NEAR(again.second.y, closed.second.y, 0.05f);
  EXPECT_NEAR(again.first.y, closed.first.y, 0.05f);
  ExpectNoErrors();
}

TEST_F(ContentTest, TheFirstThirtyLevelsBuildPlayableRuns) {
  ASSERT_TRUE(def);
  for (int64_t levelIdx = 0; levelIdx < FIRST_LEVELS; ++levelIdx) {
    core->Warmup(levelIdx);
    ASSERT_TRUE(core->currentLevelDef) << "level " << levelIdx;
    EXPECT_FALSE(core->CurrentLevel().empty()) << "level " << levelIdx;
    CheckRun("level " + std::to_string(levelIdx));
    Step();
  }
  ExpectNoErrors();
}

}  // namespace
