// The shipped player's footsteps: walking plays the step sound from the walk clip's events,
// with each step's pan, while the enemies' shared walk clip carries no step events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/Character.h"
#include "game/actors/FootStepAnimListener.h"
#include "game/actors/FootsStepsPlayer.h"
#include "tests/game/app/ShippedDataFixture.h"

namespace {

class FootstepsShippedTest : public ShippedDataFixture {
 protected:
  FootstepsShippedTest() {
    // Physics joins the loop only if its settings are found in the shipped data; the animations
    // run either way.
    if (const auto* settings = db.Get<PhysicsSettings>("settings/PhysicsSettings")) {
      world = std::make_unique<PhysicsWorld>(*scene, settings);
      loop->AddSystem(*world);
    }
    loop->AddSystem(anims);
  }
  ~FootstepsShippedTest() override {
    // The loop refers to both systems and the scene to nodes that physics works on, so they go in
    // this order. Left to the language, this class's members would die first, while the base class
    // still held the loop and the scene.
    loop.reset();
    scene.reset();
    world.reset();
  }
  std::unique_ptr<PhysicsWorld> world;
  AnimationSystem anims{*scene};
};

TEST_F(FootstepsShippedTest, AWalkingPlayerStepsWithEachStepsPan) {
  const Template* hero = db.Get<Template>("templates/actors/Player");
  ASSERT_NE(hero, nullptr);
  Node* n = Instantiate(*hero, nullptr);
  Character* c = n->GetComponent<Character>();
  ASSERT_TRUE(c && c->anim && c->anim->animator);
  EXPECT_NE(c->anim->animator->node().GetComponent<FootStepAnimListener>(), nullptr)
      << "the listener sits where the animator delivers its events";
  const FootsStepsPlayer* steps = n->GetComponentInChildren<FootsStepsPlayer>();
  ASSERT_NE(steps, nullptr);
  // The pan check at the end reads entries 0 and 1, so fewer than two must stop the test here.
  ASSERT_GE(steps->stepsTimes.size(), 2u);
  EXPECT_EQ(steps->clipForEvents->Events().size(), steps->stepsTimes.size());
  EXPECT_TRUE(db.Get<AnimationClip>("anim/clips/Walk")->Events().empty()) << "the crowd's walk stays silent";

  // Drops whatever loading logged, so that the final check sees only messages from walking.
  log.Clear();
  c->anim->SetFloat("WalkSpeed", 1.0f);
  // The two steps have opposite pans: each step played shows as a change of pan.
  AudioSource* source = steps->audioSource.Get();
  std::vector<float> pans;
  for (int i = 0; i < 90; ++i) {
    Step(1);
    // The first pan is recorded once it leaves the centre, later ones whenever they differ from
    // the last. Alternating steps therefore add one entry each, while frames between steps add
    // none.
    if (pans.empty() ? source->PanStereo() != 0.0f : source->PanStereo() != pans.back()) pans.push_back(source->PanStereo());
  }
  EXPECT_GE(pans.size(), 4u) << "a second and a half of walking takes several steps";
  for (float pan : pans) {
    EXPECT_TRUE(pan == steps->stepsTimes[0].stereoPan || pan == steps->stepsTimes[1].stereoPan) << pan;
  }
  // The message is evaluated only when the check fails, so front is never called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
