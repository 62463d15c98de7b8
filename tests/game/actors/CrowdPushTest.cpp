// The pushes that reach every enemy around a point, however many stand there.
#include <cmath>
#include <functional>
#include <vector>

#include "game/actors/AI.h"
#include "game/actors/FollowerBase.h"
#include "tests/game/actors/FollowersFixture.h"

namespace {

class CrowdPushTest : public FollowersFixture {
 protected:
  static constexpr int RINGS = 4;
  static constexpr int PER_RING = 20;

  CrowdPushTest() { world->IgnoreLayerCollision(10, 10); }  // the crowd stands packed without shoving itself

  // Eighty enemies in rings 0.9 to 2.4 units around `center`. They are not stepped, so
  // whatever knocks one over leaves it lying, facing the way it was pushed.
  std::vector<Character*> Crowd(Vector3 center) {
    std::vector<Character*> crowd;
    for (int ring = 0; ring < RINGS; ++ring) {
      for (int k = 0; k < PER_RING; ++k) {
        const float a = (static_cast<float>(k) + 0.5f * static_cast<float>(ring)) * 6.2831853f / PER_RING;
        const float r = 0.9f + 0.5f * static_cast<float>(ring);
        const Vector3 at = center + Vector3{r * std::cos(a), 0.0f, r * std::sin(a)};
        crowd.push_back(MakeCharacter("Enemy", at, [](Character& ch) {
          ch.fallForce = 0.01f;
          ch.node().SetLayer(10);
          ch.node().AddComponent<AI>();
        }, false));
      }
    }
    return crowd;
  }
};

TEST_F(CrowdPushTest, EveryEnemyOfACrowdOfEightyIsPushedOutward) {
  struct Case {
    const char* name;
    Vector3 center;
    std::function<void(Vector3)> push;  // sets off the push at the centre
  };
  const std::vector<Case> cases = {
      {"the get-up shock wave", {-7, 0, 0},
       [this](Vector3 at) {
         Character* hero = MakeCharacter("Hero", at, [](Character& ch) {
           ch.enableFallSafe = true;
           ch.riseShockWaveForce = 8.0f;
           ch.riseShockWaveForceRadius = 3.0f;
           ch.fallenDuration = 0.5f;
         });
         hero->CanMove = true;
         hero->Fall({0, 0, 1});
         Seconds(0.6f);
         ASSERT_FALSE(hero->Fallen);
       }},
      {"a freed follower base", {7, 0, 0},
       [this](Vector3 at) {
         Node* baseNode = MakeNode("Base", level);
         baseNode->transform.SetPosition(at);
         auto* base = baseNode->AddComponent<FollowerBase>();
         base->pushAIForce = 20.0f;
         base->pushAIRadius = 3.0f;
         Follower* f = MakeFollower("Held", at);
         f->node().SetParent(baseNode, true);
         base->SetFollower(*f);
         Step();
         f->StartFollow(MakePlayer(at + Vector3{0, 0, 8}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Character*> crowd = Crowd(c.center);
    c.push(c.center);
    int pushed = 0;
    for (Character* enemy : crowd) {
      Vector3 out = enemy->transform().Position() - c.center;
      out.y = 0.0f;
      if (enemy->Fallen && Vector3::Dot(enemy->transform().Forward(), out.Normalized()) > 0.9f) ++pushed;
    }
    EXPECT_EQ(pushed, RINGS * PER_RING);
  }
}

}  // namespace
