/*
 * Exercises the small scripted objects of a level one by one: traps, crowd sounds, movers,
 * pickups, push zones, rotators and mirrored sections. Most cases build a node with the component,
 * step the scene for some frames or seconds, and compare transforms, counters or velocities with
 * values worked out by hand. Where a player is needed, it is placed outside the trigger volume
 * first and then moved in, so that the physics step sees an entry. Components that take references
 * are wired before the frame that uses them.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PositionConstraint.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/FallingCrowdSoundManager.h"
#include "game/actors/ForceFieldTarget.h"
#include "game/actors/Mover.h"
#include "game/actors/OddNegativeScaleAvoider.h"
#include "game/actors/PickupPicker.h"
#include "game/actors/Player.h"
#include "game/actors/PushZone.h"
#include "game/actors/Rotator.h"
#include "game/actors/Trap.h"
#include "game/actors/TrapTrigger.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/game/actors/ActorsFixture.h"

namespace {

class LevelObjectsTest : public ActorsFixture {
 protected:
  // A trap with its trigger volume at `at`; the trigger is set up before it activates.
  TrapTrigger* MakeTrap(Vector3 at, bool canReTrigger) {
    trap = MakeNode("Trap")->AddComponent<Trap>();
    trap->canReTrigger = canReTrigger;
    trap->minReTriggerDelay = 1.0f;
    Node* volume = MakeNode("Volume", &trap->node());
    volume->SetActive(false);
    volume->transform.SetPosition(at);
    volume->AddComponent<BoxCollider>()->SetTrigger(true);
    auto* trigger = volume->AddComponent<TrapTrigger>();
    trigger->trap = trap;
    volume->SetActive(true);
    return trigger;
  }
  Player* MakePlayer(Vector3 at) {
    Character* c = MakeCharacter("Hero", at, [](Character&) {}, false);
    // There is no ground in these scenes, so gravity would pull the player out of the volume's
    // height between steps.
    c->body->SetUseGravity(false);
    auto* p = c->node().AddComponent<Player>();
    p->charac = c;
    return p;
  }

  Trap* trap = nullptr;
};

TEST_F(LevelObjectsTest, NonReTriggerableTrapFiresOncePerLifeAndResetReArmsIt) {
  TrapTrigger* trigger = MakeTrap({0, 0.5f, 0}, false);
  int fired = 0;
  trap->onTriggered.Subscribe([&] { ++fired; });
  // Five units along x keeps the player clear of the volume, so the first step passes without
  // firing.
  Player* p = MakePlayer({5, 0, 0});
  Step(1);
  p->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(trigger->node().ActiveSelf()) << "the volume goes away";
  // A direct call is refused as well, so the guard sits in the trap itself and not just in the
  // hidden volume.
  trap->TryTrigger();
  EXPECT_EQ(fired, 1);
  // The player leaves before the reset, so the second firing has to come from walking in again.
  p->transform().SetPosition({5, 0, 0});
  Step(2);
  trap->Reset();
  // The value -1 stands for a trap that has not fired in this life.
  EXPECT_EQ(trap->lastTrigger, -1.0f);
  EXPECT_TRUE(trigger->node().ActiveSelf());
  p->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(fired, 2);
}

TEST_F(LevelObjectsTest, ReTriggerableTrapWaitsItsDelay) {
  MakeTrap({0, 0.5f, 0}, true);
  int fired = 0;
  trap->onTriggered.Subscribe([&] { ++fired; });
  Step(1);
  trap->TryTrigger();
  Seconds(0.5f);
  trap->TryTrigger();
  EXPECT_EQ(fired, 1);
  // Together 0.5 + 0.6 = 1.1 s have passed since the first firing, just over the delay of 1 s; at
  // 0.5 s the call was dropped, not queued.
  Seconds(0.6f);
  trap->TryTrigger();
  EXPECT_EQ(fired, 2);
}

TEST_F(LevelObjectsTest, CrowdSoundGroupsDeathsWithinTheDelay) {
  AudioClip clip;
  auto* crowd = MakeNode("Crowd")->AddComponent<FallingCrowdSoundManager>();
  crowd->sfxDelay = 0.5f;
  const Toolkit::SFX sound{{}, &clip, nullptr};
  const std::vector<Toolkit::SFX> one{sound};
  // The second value of an entry is the death count from which it applies: 1, 3 and 10 here.
  crowd->sfxPerCount = {CrowdSfx{one, 1, 1.0f, 1.0f}, CrowdSfx{one, 3, 0.9f, 1.1f}, CrowdSfx{one, 10, 1.0f, 1.0f}};
  Step(6);  // the game clock is past zero
  for (int i = 0; i < 3; ++i) {
    crowd->TriggerFallSound(i);
    Seconds(0.1f);
  }
  EXPECT_EQ(crowd->LastPlayed(), nullptr);
  // The calls came at about 0, 0.1 and 0.2 s, and now about 0.55 s have passed since the first.
  // That is over the 0.5 s delay, while only 0.35 s have passed since the last call: later deaths
  // join the group without pushing its sound back.
  Seconds(0.25f);
  ASSERT_NE(crowd->LastPlayed(), nullptr);
  EXPECT_EQ(crowd->LastPlayedCount(), 3);
  EXPECT_EQ(crowd->LastPlayed(), &crowd->sfxPerCount[1]);
  // After playing, the manager is back in its idle state: -1 for no sound pending and an empty
  // count, so the next death opens a new group.
  EXPECT_EQ(crowd->nextTriggerTime, -1.0f);
  EXPECT_EQ(crowd->nextTriggerCount, 0);
}

TEST_F(LevelObjectsTest, CrowdSoundTakesTheLastEntryAtOrBelowTheCount) {
  FallingCrowdSoundManager crowd;
  AudioClip clip;
  const std::vector<Toolkit::SFX> one{Toolkit::SFX{{}, &clip, nullptr}};
  crowd.sfxPerCount = {CrowdSfx{one, 1, 1, 1}, CrowdSfx{one, 5, 1, 1}, CrowdSfx{one, 10, 1, 1}};
  // The thresholds are 1, 5 and 10. A count of 7 has passed 5 but not 10, so the middle entry
  // wins; 10 matches its own threshold, and 0 lies under the lowest, which gives null.
  EXPECT_EQ(crowd.EntryFor(7), &crowd.sfxPerCount[1]);
  EXPECT_EQ(crowd.EntryFor(10), &crowd.sfxPerCount[2]);
  EXPECT_EQ(crowd.EntryFor(0), nullptr);
}

TEST_F(LevelObjectsTest, MoverPingPongIsBackAtTheStartAfterTwoDurations) {
  Node* n = MakeNode("Platform");
  n->transform.SetLocalPosition({1, 0, 0});
  auto* mover = n->AddComponent<Mover>();
  mover->moveDelta = {0, 0, 4};
  mover->duration = 2.0f;
  Step(1);
  // One duration covers one way. The delta is added to the starting local position, so z runs from
  // 0 to 4 and back while x keeps its 1. The tolerance of 0.05 leaves room for the extra step
  // before.
  Seconds(2.0f);
  EXPECT_NEAR(n->transform.LocalPosition().z, 4.0f, 0.05f);
  Seconds(2.0f);
  EXPECT_NEAR(n->transform.LocalPosition().z, 0.0f, 0.05f);
  EXPECT_EQ(n->transform.LocalPosition().x, 1.0f);
}

TEST_F(LevelObjectsTest, MoverPhaseTable) {
  struct Case {
    float a;
    bool pingPong;
    float phase;
  };
  // Ping-pong folds the time back: 1.5 becomes 2 - 1.5 = 0.5, 2.0 is at the start again, and -0.5
  // mirrors to 0.5. Without it the whole part is dropped and the sign stays, so -0.25 remains
  // -0.25 and does not wrap to 0.75.
  for (Case k : {Case{0.5f, true, 0.5f}, Case{1.5f, true, 0.5f}, Case{2.0f, true, 0.0f}, Case{-0.5f, true, 0.5f},
                 Case{1.25f, false, 0.25f}, Case{-0.25f, false, -0.25f}}) {
    EXPECT_NEAR(Mover::Phase(k.a, k.pingPong), k.phase, 1e-5f) << k.a << " " << k.pingPong;
  }
}

TEST_F(LevelObjectsTest, PickupIsDestroyedInTheFrameItIsTakenAndItsEffectFliesToTheAnchor) {
  Player* p = MakePlayer({5, 0, 0});
  auto* collector = p->node().AddComponent<PickupPicker>();
  Node* anchor = p->node().CreateChild("Chest");
  anchor->transform.SetLocalPosition({0, 1, 0});
  anchor->AddComponent<ForceFieldTargetPos>()->id = "chest";

  RegisterToolkitTypes();  // effects are copied with their FX
  // The template is detached from the scene, so the search from the root further down finds the
  // copy's constraints and not the template's.
  std::unique_ptr<Node> fx = Node::CreateDetached("CoinFx");
  auto* effect = fx->AddComponent<Toolkit::FX>();
  Node* pin = fx->CreateChild("Field");
  pin->AddComponent<ForceFieldTarget>()->targetPosId = "chest";
  Node* missing = fx->CreateChild("Other");
  missing->AddComponent<ForceFieldTarget>()->targetPosId = "nowhere";

  Node* coin = MakeNode("Coin");
  coin->transform.SetPosition({0, 0.5f, 0});
  coin->AddComponent<SphereCollider>()->SetTrigger(true);
  auto* pickup = coin->AddComponent<Pickup>();
  pickup->qty = 3;
  pickup->pickFx = effect;
  // The reference turns null once the node is destroyed, which makes it fit to test for that; the
  // raw pointer must not be used after the pickup.
  Ref<Node> coinRef = coin;
  int taken = 0;
  collector->onPickup.Subscribe([&](Pickup* got) {
    // The quantity is checked inside the callback, while the pickup still exists.
    EXPECT_EQ(got->qty, 3);
    ++taken;
  });
  Step(1);
  p->transform().SetPosition({0, 0, 0});
  Step(1);
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(coinRef) << "destroyed at the end of that frame";
  std::vector<PositionConstraint*> constraints;
  scene->Root().GetComponentsInChildren(constraints, true);
  ASSERT_EQ(constraints.size(), 2u);
  for (PositionConstraint* c : constraints) {
    EXPECT_TRUE(c->constraintActive);
    Node* to = c->GetSource(0).sourceTransform.Get();
    // The field whose id matches goes to the chest anchor; the one asking for "nowhere" falls back
    // to the node of the player who took the pickup.
    EXPECT_EQ(to, c->node().Name() == "Field" ? anchor : &p->node());
  }
}

TEST_F(LevelObjectsTest, PushZonePushesInItsOwnAxes) {
  Node* zone = MakeNode("Zone");
  zone->transform.SetRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()));
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<PushZone>()->pushVelocity = {0, 0, 0.5f};  // local forward
  Character* c = MakeCharacter("C", {0, 0, 0}, [](Character&) {}, false);
  c->body->SetUseGravity(false);
  Step(3);
  // A speed above 0.5 after three steps means the push is applied again while the character stays
  // inside, as one push adds no more than 0.5.
  EXPECT_GT(c->body->Velocity().x, 0.5f) << "local forward is world +x";
  EXPECT_NEAR(c->body->Velocity().z, 0.0f, 1e-3f);
}

TEST_F(LevelObjectsTest, RotatorReplacesTheRotationAboutTheVertical) {
  Node* n = MakeNode("Fan");
  n->transform.SetRotation(Quaternion::AngleAxis(30.0f, Vector3::Right()));
  n->AddComponent<Rotator>()->rotationSpeed = 90.0f;
  Seconds(1.0f);
  // The starting tilt of 30 degrees about x is gone: the rotator writes a pure turn about the
  // vertical and does not add to what was there. At 90 degrees per second, one second turns
  // forward from +z to +x.
  EXPECT_NEAR(n->transform.Up().y, 1.0f, 1e-4f);
  EXPECT_NEAR(n->transform.Forward().x, 1.0f, 0.01f);
}

TEST_F(LevelObjectsTest, ObjectsInAMirroredSectionAreNotMirroredThemselves) {
  Node* section = MakeNode("Section");
  section->transform.SetLocalScale({-1, 1, -1});
  Node* prop = MakeNode("Prop", section);
  prop->transform.SetLocalScale({2, 3, 4});
  prop->AddComponent<OddNegativeScaleAvoider>();
  EXPECT_LT(prop->transform.LossyScale().x, 0.0f) << "not before the end of the frame";
  Step(1);
  // The parent's (-1, 1, -1) had made the world scale (-2, 3, -4). Negating the same axes locally
  // cancels it, as -1 * -2 = 2, and the sizes stay 2, 3 and 4.
  EXPECT_EQ(prop->transform.LocalScale(), Vector3(-2, 3, -4));
  EXPECT_EQ(prop->transform.LossyScale(), Vector3(2, 3, 4));
}

}  // namespace
