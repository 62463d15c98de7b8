// The bot on a small scripted level: its touches go through the input system and the input
// controller like a finger's, and it walks around a wall onto the open finish target.
#include <algorithm>
#include <cmath>

#include "engine/nav/NavigationSystem.h"
#include "game/level/Section.h"
#include "game/level/SectionTransition.h"
#include "tests/game/actors/PlayerSceneFixture.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

class AutoplaySceneTest : public PlayerSceneFixture {
 protected:
  AutoplaySceneTest() {
    Platform("Floor", {0, 0, 5}, {8, 1, 14});  // x in [-4, 4], z in [-2, 12]
    Node* wall = MakeNode("Wall");
    wall->transform.SetPosition({0, 0.75f, 4});
    wall->AddComponent<BoxCollider>()->SetSize({4, 1.5f, 0.6f});
    target = Target("Target", {0, 0.5f, 9}, {2, 1, 2});
    StartRun();

    section = MakeNode("Section")->AddComponent<Section>();
    Node* end = MakeNode("End");
    end->SetActive(false);
    finish = end->AddComponent<SectionTransition>();
    finish->target = &target->node();
    end->SetActive(true);
    section->endTransition = finish;
    core->currentLevel = {section};
    Hero().onReachTarget.Subscribe([this] { core->EndSection(); });

    EXPECT_TRUE(nav.BuildFromColliders(0, scene->Root()));
    bot = AutoplayBot::AddTo(*scene, input);
    bot->core = core;
  }

  bool Ended() const { return core->GameStateMachine.CurrentState == &core->GS_SECTION_ENDING; }

  NavigationSystem nav;
  FinalTarget* target = nullptr;
  Section* section = nullptr;
  SectionTransition* finish = nullptr;
  AutoplayBot* bot = nullptr;
};

TEST_F(AutoplaySceneTest, WaitsWhileTheFinishIsClosedThenWalksAroundTheWallOntoIt) {
  Step(60);
  EXPECT_EQ(bot->LastIntent().kind, BotIntent::Kind::IDLE);
  EXPECT_FALSE(Hero().Moving) << "the section is not clear: the finger stays up";
  EXPECT_LT(Hero().transform().Position().z, 0.5f);

  finish->Open();  // the section is clear
  float widest = 0.0f;
  for (int i = 0; i < 900 && !Ended(); ++i) {
    Step(1);
    widest = std::max(widest, std::abs(Hero().transform().Position().x));
  }
  ASSERT_TRUE(Ended()) << "stuck at " << Hero().transform().Position().x << ", " << Hero().transform().Position().z;
  EXPECT_GT(Hero().transform().Position().z, 7.0f) << "ended on the target";
  EXPECT_GT(widest, 2.0f) << "the way led around the wall";
  EXPECT_FALSE(Hero().Dead);
}

}  // namespace
