/*
 * Steps instanced animation players and checks their playback through the matrices that the shared
 * manager builds for drawing. Each player joins the batch of its library; a Step advances its clip
 * and fills the batch's part matrices, from which the tests read the arm's world x. The manager
 * outlives a test, so the global switch must be put back on after use. As elsewhere in these
 * tests, a frame is 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// A one-armed rig whose clips move the arm to recognisable x positions (a track replaces the
// rest value of what it animates).
class InstancedPlayerTest : public AnimFixture {
 protected:
  void SetUp() override {
    // Swing moves the arm evenly from x 0 to 4 in one second, so x is four times the clip time.
    // Reach holds x 10 and switches the hat off at 0.25 s. With no clip the arm stays at its rest
    // x of 1.
    Load({{"anim/rigs/Arm", R"({ "$type": "AnimationRig", "parts": [
            { "name": "Body", "position": [0, 1, 0] }, { "name": "Arm", "parent": "Body", "position": [1, 0, 0] },
            { "name": "Hat", "parent": "Body", "position": [0, 1, 0] } ] })"},
          {"anim/clips/Swing", R"({ "$type": "AnimationClip", "length": 1, "loop": true, "tracks": [
            { "path": "Body/Arm", "property": "position", "x": [[0, 0, 4, 4], [1, 4, 4, 4]] } ] })"},
          {"anim/clips/Reach", R"({ "$type": "AnimationClip", "length": 0.5, "tracks": [
            { "path": "Body/Arm", "property": "position", "x": [[0, 10], [0.5, 10]] },
            { "path": "Body/Hat", "property": "active", "value": [[0, 1], [0.25, 0]] } ] })"},
          {"anim/instanced/Arm", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Arm",
            "clips": [ "anim/clips/Swing", "anim/clips/Reach" ] })"}});
    library = &Get<InstancedAnimationLibrary>("anim/instanced/Arm");
  }
  InstancedAnimationPlayer& Spawn(const std::string& name, Vector3 at = {}) {
    Node* n = MakeNode(name);
    n->transform.SetLocalPosition(at);
    auto* p = n->AddComponent<InstancedAnimationPlayer>();
    p->SetLibrary(library);
    return *p;
  }
  // Each test here uses a single library, so the first batch is the only one of interest. At least
  // one player must have joined before this is called, as at() throws when there is no such entry.
  const InstancedAnimationManager::Batch& Batch() const { return InstancedAnimationManager::Instance().Batches().at(0); }
  // World x of the arm of the k-th instance drawn.
  float ArmX(std::size_t k) const { return Batch().PartMatrices(1)[k](0, 3); }

  const InstancedAnimationLibrary* library = nullptr;
};

TEST_F(InstancedPlayerTest, ANonLoopingClipPausesOnItsLastFrameAndPlayRestartsIt) {
  auto& p = Spawn("Walker");
  p.Play("Reach");
  Step(24);  // 0.4 s of 0.5
  EXPECT_FALSE(p.IsPaused());
  // 36 frames would be 0.6 s, but the time stops at the clip's length of 0.5 s.
  Step(12);
  EXPECT_TRUE(p.IsPaused());
  EXPECT_FLOAT_EQ(p.CurrentTime(), 0.5f);
  EXPECT_FLOAT_EQ(ArmX(0), 10.0f);
  p.Play("Reach");
  EXPECT_FALSE(p.IsPaused());
  EXPECT_FLOAT_EQ(p.CurrentTime(), 0.0f);

  // Index 0 is the first clip the library lists, Swing. 150 frames are two and a half passes of
  // it.
  p.Play(0);  // looping: never paused
  Step(150);
  EXPECT_FALSE(p.IsPaused());
  EXPECT_EQ(p.CurrentClipName(), "Swing");
}

TEST_F(InstancedPlayerTest, CrossFadeBlendsFromTheCurrentPoseToTheNewClip) {
  auto& p = Spawn("Walker", {100, 0, 0});
  p.SetSpeed(0.0f);  // Swing holds x 0 so that the blend is easy to read; the fade still runs
  p.Play("Swing");
  Step();
  // The matrices are in world space: the node's x of 100 plus Swing's 0 at time 0.
  EXPECT_FLOAT_EQ(ArmX(0), 100.0f);
  p.CrossFade("Reach", 0.2f);
  // Restoring the speed lets Swing go on moving during the fade, which is why the blend below uses
  // x 0.4 and not 0. The expected value is 100 + (0.4 + 10) / 2 = 105.2.
  p.SetSpeed(1.0f);
  EXPECT_TRUE(p.IsFading());
  Step(6);  // 0.1 s: halfway from Swing at ~0.1 s (x 0.4) to Reach (x 10)
  EXPECT_NEAR(ArmX(0), 100.0f + (0.4f + 10.0f) * 0.5f, 0.05f);
  // 13 frames are 0.217 s, just past the 0.2 s fade, so only Reach is left.
  Step(7);
  EXPECT_FALSE(p.IsFading());
  EXPECT_EQ(p.CurrentClipName(), "Reach");
  EXPECT_FLOAT_EQ(ArmX(0), 110.0f);
}

TEST_F(InstancedPlayerTest, SpeedScalesTimeAndPartsFollowTheirBakedTracks) {
  auto& p = Spawn("Walker");
  p.Play("Swing");
  p.SetSpeed(2.0f);
  Step(15);  // 0.25 s at double speed
  EXPECT_NEAR(p.CurrentTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(ArmX(0), 2.0f, 1e-3f);
  // Reach hides the hat from 0.25 s: an inactive part bakes to zero scale.
  p.SetSpeed(1.0f);
  p.Play("Reach");
  Step(20);
  // Parts are indexed in rig order: Body 0, Arm 1, Hat 2. The length of a matrix's first column is
  // the part's x scale, so the hat has vanished while the arm keeps its size.
  EXPECT_FLOAT_EQ(Batch().PartMatrices(2)[0].GetColumn3(0).Magnitude(), 0.0f);
  EXPECT_FLOAT_EQ(Batch().PartMatrices(1)[0].GetColumn3(0).Magnitude(), 1.0f);
}

TEST_F(InstancedPlayerTest, UnknownClipsAreReportedAndChangeNothing) {
  auto& p = Spawn("Walker");
  p.Play("Swing");
  p.Play("Moonwalk");
  // The library has only clips 0 and 1. Both bad calls leave Swing playing and log a message, by
  // name or by index.
  p.Play(7);
  EXPECT_EQ(p.CurrentClipName(), "Swing");
  EXPECT_EQ(p.ClipCount(), 2);
  EXPECT_TRUE(log.Contains("[warning] Instanced player of Walker: Play of a clip it does not have, \"Moonwalk\""));
  EXPECT_TRUE(log.Contains("[warning] Instanced player of Walker: no clip 7 to play"));
}

TEST_F(InstancedPlayerTest, OneBatchPerLibraryHoldsTheEnabledPlayersAndTheSwitchStopsThemAll) {
  std::vector<InstancedAnimationPlayer*> crowd;
  for (int i = 0; i < 5; ++i) crowd.push_back(&Spawn("Walker" + std::to_string(i), {static_cast<float>(10 * i), 0, 0}));
  for (auto* p : crowd) p->defaultClip.clear();
  Step();
  ASSERT_EQ(InstancedAnimationManager::Instance().Batches().size(), 1u);
  EXPECT_EQ(Batch().instanceCount, 5u);
  crowd[1]->node().SetActive(false);
  // The player dies with its node, so crowd[3] dangles from here on and is not touched again.
  scene->DestroyImmediate(crowd[3]->node());
  Step();
  EXPECT_EQ(Batch().instanceCount, 3u);
  std::vector<float> xs;
  for (std::size_t k = 0; k < 3; ++k) xs.push_back(ArmX(k));
  // Sorted because the order within a batch is not part of what is checked. The remaining nodes
  // stand at 0, 20 and 40, and the arm's rest x adds 1.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{1, 21, 41}));  // nothing plays: the rest pose at each instance

  crowd[0]->Play("Swing");
  InstancedAnimationManager::Instance().SetInstancingEnabled(false);
  Step(30);
  // The switch empties the batch but does not remove it, and time stands still: crowd[0] has a
  // clip to play yet stays at 0 for all 30 frames.
  EXPECT_EQ(Batch().instanceCount, 0u);
  EXPECT_FLOAT_EQ(crowd[0]->CurrentTime(), 0.0f);
  InstancedAnimationManager::Instance().SetInstancingEnabled(true);
  Step();
  EXPECT_EQ(Batch().instanceCount, 3u);
}

TEST_F(InstancedPlayerTest, ACrowdWokenAsleepHasItsRoomWhenItIsEnabled) {
  std::vector<InstancedAnimationPlayer*> crowd;
  for (int i = 0; i < 40; ++i) {
    crowd.push_back(&Spawn("Walker" + std::to_string(i), {static_cast<float>(i), 0, 0}));
    crowd.back()->SetEnabled(false);
  }
  Step();
  ASSERT_EQ(InstancedAnimationManager::Instance().Batches().size(), 1u);
  // The addresses are taken while every player is disabled. If enabling them made either vector
  // grow beyond its capacity, its storage would move and the comparison below would fail.
  const InstancedAnimationPlayer* const* players = Batch().players.data();
  const Matrix4x4* matrices = Batch().matrices.data();
  for (auto* p : crowd) p->SetEnabled(true);
  Step();
  EXPECT_EQ(Batch().instanceCount, 40u);
  EXPECT_EQ(Batch().players.data(), players) << "enabling the crowd moved its list";
  EXPECT_EQ(Batch().matrices.data(), matrices) << "stepping the crowd moved its matrices";
}

TEST_F(InstancedPlayerTest, TheDefaultClipPlaysWhenFirstEnabled) {
  Node* n = MakeNode("Zombie");
  // Adding the component to an inactive node leaves time to set the library and default clip
  // before it is first enabled. Activation then starts the clip at once, without a Step.
  n->SetActive(false);
  auto* p = n->AddComponent<InstancedAnimationPlayer>();
  p->library = library;
  p->defaultClip = "Reach";
  n->SetActive(true);
  EXPECT_EQ(p->CurrentClipName(), "Reach");
}

}  // namespace
