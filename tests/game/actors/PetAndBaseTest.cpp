/*
 * Checks two followers with special parts: a pet that trails the player and celebrates late, and a
 * rescued follower whose base pushes nearby enemies away. Both cases build the navigation first,
 * then the actors, and let the follower's own calls start the behaviour: setting up the pet enters
 * it in the player's list, and starting to follow frees the base. The results are read from
 * character flags, positions and the velocity changes waiting on the bodies.
 */
#include "game/actors/AI.h"
#include "game/actors/FollowerBase.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/game/actors/FollowersFixture.h"

namespace {

class PetAndBaseTest : public FollowersFixture {
 protected:
  // A pet the way its template is built: a follower without activation volume, stepped by the pet.
  Pet* MakePet(Vector3 at) {
    Character* c = MakeCharacter("Pet", at, [](Character& ch) { ch.maxSpeed = 4.0f; }, false);
    Node* n = &c->node();
    // The node is switched off while the parts are added, so that follower and pet wake together
    // with their references and distances already set.
    n->SetActive(false);
    auto* f = n->AddComponent<Follower>();
    f->Charac = c;
    f->mustReachTarget = false;
    f->aiTarget = false;
    f->minFollowDist = 1.0f;
    f->slowdownDist = 3.0f;
    auto* pet = n->AddComponent<Pet>();
    pet->follower = f;
    pet->coreDef = &def;
    n->SetActive(true);
    return pet;
  }
};

TEST_F(PetAndBaseTest, ThePetFollowsFirstAndCelebratesOnlyOnceItHasStopped) {
  BuildNav();
  Player* p = MakePlayer({0, 0, 0});
  Pet* pet = MakePet({-1, 0, -1});
  pet->Setup(*p);
  Follower* f = pet->follower.Get();
  ASSERT_EQ(p->Followers().size(), 1u);
  EXPECT_EQ(p->Followers()[0].Get(), f);
  EXPECT_EQ(pet->target.Get(), p);
  MakeFollower("Other", {6, 0, 6})->StartFollow(p);
  EXPECT_EQ(p->Followers()[0].Get(), f) << "the pet stays first";

  Walk(*p, {1, 0});
  Seconds(1.5f);
  p->charac->SetWinner();
  int movingFramesAfterWin = 0;
  // At most 600 frames are given for the pet to come to rest; the loop ends on the frame it wins,
  // so the speed below is taken at that very moment.
  for (int i = 0; i < 600 && !f->Charac->Won; ++i) {
    Step();
    if (!f->Charac->Won) {
      ++movingFramesAfterWin;
    } else {
      EXPECT_LT(FlatSpeed(*f->Charac), Pet::STOPPED_SPEED + 1e-4f) << "it won while still walking";
    }
  }
  EXPECT_TRUE(f->Charac->Won);
  // More than 10 frames without the win rule out a pet that copies the player's victory at once.
  EXPECT_GT(movingFramesAfterWin, 10) << "it kept walking after the player's victory";
  EXPECT_LT(Flat(f->transform().Position(), p->transform().Position()), 1.6f) << "it came to the player";
}

TEST_F(PetAndBaseTest, FreeingABaseShovesTheEnemiesAroundItOutward) {
  BuildNav();
  Node* section = MakeNode("Section");
  Node* baseNode = MakeNode("Base", section);
  auto* base = baseNode->AddComponent<FollowerBase>();
  base->pushAIForce = 20.0f;
  base->pushAIRadius = 3.0f;
  RegisterToolkitTypes();  // effects are copied with their FX
  Node* fx = MakeNode("FxTemplate");
  fx->SetActive(false);
  base->activeFx = fx->AddComponent<Toolkit::FX>();
  Follower* f = MakeFollower("F", {0, 0, 0});
  f->node().SetParent(baseNode, true);
  base->SetFollower(*f);
  // The mirror is applied after the follower and base are in place, and the first step must undo
  // it before the follower leaves, or it would carry a flipped scale out with it.
  section->transform.SetLocalScale({-1, 1, 1});  // a mirrored section

  // Enemies are characters with an AI component, which is what the push looks for; fallForce
  // decides whether they topple.
  auto enemy = [&](const char* name, Vector3 at, float fallForce) {
    return MakeCharacter(name, at, [&](Character& ch) {
      ch.fallForce = fallForce;
      ch.node().AddComponent<AI>();
    });
  };
  Character* light = enemy("Light", {2, 0, 0}, 15.0f);
  Character* heavy = enemy("Heavy", {0, 0, -2}, 30.0f);
  Character* far = enemy("Far", {5, 0, 0}, 15.0f);
  Character* bystander = MakeCharacter("NoBrain", {-2, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(baseNode->transform.LossyScale().x, 1.0f) << "the mirror is undone on the first frame";

  f->StartFollow(MakePlayer({0, 0, 5}));
  EXPECT_FALSE(baseNode->ActiveSelf());
  EXPECT_EQ(f->node().Parent(), section->Parent()) << "the follower leaves the base for its grandparent";
  EXPECT_EQ(f->transform().LocalScale(), Vector3::One());
  // The push is read before any further step, while it is still waiting on the body. It has the
  // full force of 20 at 2 units from the base and points straight away from it, here along +x.
  const Vector3 lightPush = light->body->PendingVelocityChange(DT);
  EXPECT_NEAR(lightPush.x, 20.0f, 0.05f);
  EXPECT_NEAR(lightPush.z, 0.0f, 0.05f);
  EXPECT_TRUE(light->Fallen) << "the push exceeds its fallForce";
  const Vector3 heavyPush = heavy->body->PendingVelocityChange(DT);
  EXPECT_NEAR(heavyPush.z, -20.0f, 0.05f);
  // The same push of 20 stays under this one's fallForce of 30, so it slides but keeps its feet;
  // the light one gives way at 15.
  EXPECT_FALSE(heavy->Fallen);
  // At 5 units it stands outside the radius of 3. The bystander after it is only 2 units away but
  // has no AI, so it is left alone too.
  EXPECT_EQ(far->body->PendingVelocityChange(DT), Vector3::Zero());
  EXPECT_EQ(bystander->body->PendingVelocityChange(DT), Vector3::Zero());
  ASSERT_EQ(section->ChildCount(), 2u) << "the base and its effect";
  // The template is inactive, so the copy has to be switched on to be seen.
  EXPECT_TRUE(section->GetChild(1)->ActiveSelf());
}

}  // namespace
