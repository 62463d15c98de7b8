// The end of a section as a player meets it: walking onto the finish with the finger held.
// Touches are ignored until the next section's play starts, so the walk must end with the
// section, or the character walks on by itself, off the target and maybe off the level.
#include "game/level/Section.h"
#include "game/level/SectionTransition.h"
#include "tests/game/actors/PlayerSceneFixture.h"

namespace {

class SectionEndTest : public PlayerSceneFixture {
 protected:
  SectionEndTest() {
    Platform("Floor", {0, 0, 5}, {8, 1, 14});
    StartRun();
    Section* section = MakeNode("Section")->AddComponent<Section>();
    Node* end = MakeNode("End");
    end->SetActive(false);
    section->endTransition = end->AddComponent<SectionTransition>();
    end->SetActive(true);
    core->currentLevel = {section, MakeNode("Next")->AddComponent<Section>()};
  }
};

TEST_F(SectionEndTest, TheWalkEndsWithTheSectionWhileTheFingerIsStillDown) {
  Step(10);
  touch.Down({360, 400});
  Step(1);
  touch.MoveTo({360, 700});  // walking along +z
  Step(30);
  ASSERT_TRUE(Hero().Moving);

  core->EndSection();
  EXPECT_FALSE(Hero().Moving);
  const Vector3 stopped = Hero().transform().Position();
  Step(90);  // the rest of the ending and the transition, the finger still down
  touch.Up();
  Step(1);
  EXPECT_LT(Vector3::Distance(Hero().transform().Position(), stopped), 1.0f) << "it walked on by itself";
}

}  // namespace
