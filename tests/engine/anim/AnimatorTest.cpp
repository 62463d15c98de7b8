/*
 * Drives an Animator frame by frame through a small controller graph and checks the state, the
 * parameters and the pose it leaves on its node. The shared set-up loads clips that hold the node
 * at different x positions and a controller built on them; a test then sets parameters, calls Step
 * and reads the result. Conditions are acted on by the next Step, while disabling the node resets
 * the animator at once. The frame counts rest on 60 frames a second, so 30 frames are half a
 * second. Tests about rest values, late nodes and override assets load graphs of their own.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Clips that put the node at a recognisable x, so the pose shows which clip plays.
std::pair<std::string, std::string> ClipAtX(const std::string& name, float x, float length, bool loop = false) {
  // Two keys with the same value, at time 0 and at the clip's end, keep x constant, so a pose
  // check does not depend on how far the clip has played.
  const std::string xs = std::to_string(x);
  return {"anim/clips/" + name, R"({ "$type": "AnimationClip", "length": )" + std::to_string(length) +
                                    R"(, "loop": )" + (loop ? "true" : "false") +
                                    R"(, "tracks": [ { "path": "", "property": "position", "x": [[0, )" + xs +
                                    "], [" + std::to_string(length) + ", " + xs + "]] } ] }"};
}

class AnimatorTest : public AnimFixture {
 protected:
  void SetUp() override {
    // The one-shot clips last 0.5 s, or 30 frames, and the looping ones 1 s, so a looping clip's
    // normalised time equals the seconds played at speed 1. The frame counts in the tests are
    // worked out from these lengths.
    Load({ClipAtX("Idle", 0, 1, true), ClipAtX("Walk", 10, 1, true), ClipAtX("Attack", 20, 0.5f),
          ClipAtX("Fall", 30, 0.5f), ClipAtX("Rise", 40, 0.5f), ClipAtX("Dance", 50, 1, true),
          {"anim/controllers/Body", R"({
      "$type": "AnimatorController",
      "parameters": [ { "name": "WalkSpeed", "type": "float" }, { "name": "Fallen", "type": "bool" },
                      { "name": "Attack", "type": "trigger" }, { "name": "Dance", "type": "trigger" }, { "name": "Stop", "type": "bool" } ],
      "defaultState": "Idle",
      "states": [
        { "name": "Idle", "clip": "anim/clips/Idle", "loop": true, "transitions": [
            { "to": "Walk", "conditions": [ { "parameter": "WalkSpeed", "mode": "greater", "threshold": 0.1 } ] },
            { "to": "Attack", "conditions": [ { "parameter": "Attack" } ] } ] },
        { "name": "Walk", "clip": "anim/clips/Walk", "loop": true, "speedParameter": "WalkSpeed", "transitions": [
            { "to": "Idle", "conditions": [ { "parameter": "WalkSpeed", "mode": "less", "threshold": 0.1 } ] } ] },
        { "name": "Attack", "clip": "anim/clips/Attack", "transitions": [ { "to": "Idle", "hasExitTime": true } ] },
        { "name": "Fall", "clip": "anim/clips/Fall", "transitions": [
            { "to": "Rise", "conditions": [ { "parameter": "Fallen", "mode": "ifNot" } ] } ] },
        { "name": "Rise", "clip": "anim/clips/Rise", "transitions": [ { "to": "Idle", "hasExitTime": true } ] },
        { "name": "Dance", "clip": "anim/clips/Dance", "loop": true, "transitions": [
            { "to": "Idle", "hasExitTime": true, "exitTime": 0.5, "conditions": [ { "parameter": "Stop" } ] } ] } ],
      "anyStateTransitions": [
        { "to": "Fall", "canTransitionToSelf": false, "conditions": [ { "parameter": "Fallen" } ] },
        { "to": "Dance", "duration": 0.5, "conditions": [ { "parameter": "Dance" } ] } ] })"}});
    // The controller must be loaded before this line can name it. The node belongs to the scene,
    // so anim is only borrowed and dangles once a test destroys Hero.
    anim = &MakeAnimated("Hero", "anim/controllers/Body");
  }
  // Reads the pose written to the node, not the animator's own state, so it also shows that the
  // evaluated clip reached the transform.
  float X() const { return anim->transform().LocalPosition().x; }

  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  Step();
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetTrigger("Attack");
  EXPECT_TRUE(anim->GetTrigger(Animator::StringToHash("Attack")));
  Step();
  EXPECT_TRUE(anim->IsInState("Attack"));
  EXPECT_FLOAT_EQ(X(), 20.0f);
  EXPECT_FALSE(anim->GetTrigger(Animator::StringToHash("Attack")));
  // Back to Idle once the clip ends, and the spent trigger does not send it round again.
  Step(40);
  // The 40 frames cover the 30 of Attack and leave some over in Idle. A trigger that was still set
  // would use those to enter Attack again.
  EXPECT_TRUE(anim->IsInState("Idle"));
  Step(10);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerWithoutAUsableTransitionStaysSetUntilOneFires) {
  // Both conditions hold on the first frame. The any-state transition to Fall is taken ahead of
  // Idle's own transition to Attack, and firing it must not consume a trigger it does not test.
  anim->SetBool("Fallen", true);
  anim->SetTrigger("Attack");
  Step(3);
  EXPECT_TRUE(anim->IsInState("Fall"));
  EXPECT_TRUE(anim->GetTrigger(Animator::StringToHash("Attack")));
  anim->SetBool("Fallen", false);
  // The count has little slack: Rise takes about 30 frames and Attack another 30 before it exits
  // to Idle, so a noticeably longer run would miss Attack.
  Step(60);  // Rise, then Idle, where the old trigger finally fires
  EXPECT_TRUE(anim->IsInState("Attack"));
  EXPECT_FALSE(anim->GetTrigger(Animator::StringToHash("Attack")));
}

TEST_F(AnimatorTest, BoolAndFloatConditions) {
  struct Case {
    const char* what;
    float walkSpeed;
    bool fallen;
    const char* state;
  };
  // The case at 0.1f also needs the threshold to be held as a float: widened to double, 0.1f is
  // slightly above 0.1 and would count as greater.
  const Case cases[] = {
      {"at rest", 0.0f, false, "Idle"},
      {"float just above the threshold", 0.11f, false, "Walk"},
      {"float at the threshold is not greater", 0.1f, false, "Idle"},
      {"bool from any state wins over the float", 1.0f, true, "Fall"},
  };
  for (const Case& c : cases) {
    // Play puts the animator back in Idle whatever state the previous case ended in, so each row
    // starts from the same place.
    anim->Play("Idle");
    anim->SetFloat("WalkSpeed", c.walkSpeed);
    anim->SetBool("Fallen", c.fallen);
    Step();
    EXPECT_TRUE(anim->IsInState(c.state)) << c.what;
    // Parameters outlive the state change made by Play, so they are cleared here. Otherwise Fallen
    // or a high WalkSpeed would carry over into what follows.
    anim->SetBool("Fallen", false);
    anim->SetFloat("WalkSpeed", 0.0f);
  }
  // Walk -> Idle when the float falls below the threshold; Fall does not restart itself while Fallen stays true.
  anim->Play("Idle");
  anim->SetFloat("WalkSpeed", 1.0f);
  Step();
  anim->SetFloat("WalkSpeed", 0.05f);
  Step();
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetBool("Fallen", true);
  Step(10);
  EXPECT_TRUE(anim->IsInState("Fall"));
  // Ten frames are 0.167 s of a 0.5 s clip, about 0.33 normalised. If the any-state transition
  // re-entered Fall on each frame, the time would stay near zero.
  EXPECT_GT(anim->NormalizedTime(), 0.2f);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
  anim->SetFloat("WalkSpeed", 2.0f);
  Step();  // enters Walk and plays its first frame at speed 2
  // Taken after the entering frame, which has already advanced the state, so that the difference
  // below covers exactly 30 frames.
  const float before = anim->NormalizedTime();
  Step(30);
  // 30 frames are 0.5 s, which at speed 2 is one whole pass of the 1 s clip. Normalised time
  // therefore has to keep counting past the loop; a wrapped value would give a difference near 0.
  EXPECT_NEAR(anim->NormalizedTime() - before, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo().speed, 2.0f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipEndAndOnALoopForTheNextCrossing) {
  anim->SetTrigger("Attack");
  Step();
  Step(27);  // 28 frames: 0.467 s of a 0.5 s clip
  EXPECT_TRUE(anim->IsInState("Attack"));
  // Frame 32 is at 0.533 s, past the clip's end at 0.5 s. Attack's exit has no condition, so the
  // time alone triggers it.
  Step(4);
  EXPECT_TRUE(anim->IsInState("Idle"));

  // Dance leaves at half of a pass only: a condition that starts to hold later waits for the next half.
  anim->Play("Dance");
  // The exit time is 0.5, so at 0.7 this pass has already gone by its exit point when Stop is set.
  // At 1.45 the condition has long held but the next crossing, 1.5, is still ahead; 92 frames
  // reach 1.53.
  Step(42);  // normalised 0.7
  anim->SetBool("Stop", true);
  Step(45);  // 1.45
  EXPECT_TRUE(anim->IsInState("Dance"));
  Step(5);  // crossed 1.5
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseAndEndsInTheDestination) {
  anim->SetTrigger("Dance");
  Step();
  // During the fade Idle is still the current state and Dance is the next one, which is why the
  // destination is read through GetNextStateInfo below.
  EXPECT_TRUE(anim->IsInTransition());
  Step(14);  // 15 frames of a 0.5 s fade from x 0 to x 50
  EXPECT_NEAR(X(), 25.0f, 0.01f);
  EXPECT_EQ(anim->GetNextStateInfo().nameHash, Animator::StringToHash("Dance"));
  // 31 frames in all, one more than the 30 of the fade, so Dance has become the current state and
  // has full weight.
  Step(16);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_TRUE(anim->IsInState("Dance"));
  EXPECT_FLOAT_EQ(X(), 50.0f);
}

TEST_F(AnimatorTest, OverrideReplacesAClipAndKeepsTheState) {
  anim->SetTrigger("Dance");
  // 40 frames outlast the 30-frame fade, so the pose afterwards comes from Dance alone.
  Step(40);
  ASSERT_TRUE(anim->IsInState("Dance"));
  auto ov = anim->InstallOverrideController();
  // Overrides are keyed by clip, not by state: Dance stays the current state but now plays the
  // Walk clip, which moves x from 50 to 10.
  ov->SetOverride(&Get<AnimationClip>("anim/clips/Dance"), &Get<AnimationClip>("anim/clips/Walk"));
  Step();
  EXPECT_TRUE(anim->IsInState("Dance"));
  EXPECT_FLOAT_EQ(X(), 10.0f);
  // A second override wraps the first: both mappings hold.
  auto outer = anim->InstallOverrideController();
  outer->SetOverride(&Get<AnimationClip>("anim/clips/Idle"), &Get<AnimationClip>("anim/clips/Rise"));
  Step();
  EXPECT_FLOAT_EQ(X(), 10.0f);
  // Idle's clip is mapped to Rise by the outer override only, so x 40 shows the outer mapping at
  // work, as x 10 showed the inner one.
  anim->Play("Idle");
  Step();
  EXPECT_FLOAT_EQ(X(), 40.0f);
  // A null replacement removes the mapping. It is made on the inner override while the outer one
  // is installed, so the outer has to see later changes to what it wraps.
  ov->SetOverride(&Get<AnimationClip>("anim/clips/Dance"), nullptr);
  anim->Play("Dance");
  Step();
  EXPECT_FLOAT_EQ(X(), 50.0f);
}

TEST_F(AnimatorTest, OverrideControllerAssetPlaysTheBaseGraphWithItsClips) {
  // The controller names no default state, so its single state is the one entered. Rest holds x 0
  // and Other x 7, which tells the base clip from its replacement.
  Load({ClipAtX("Rest", 0, 1, true), ClipAtX("Other", 7, 1, true),
        {"anim/controllers/Small", R"({ "$type": "AnimatorController",
           "states": [ { "name": "Idle", "clip": "anim/clips/Rest", "loop": true } ] })"},
        {"anim/controllers/SmallOther", R"({ "$type": "AnimatorOverrideController", "controller": "anim/controllers/Small",
           "overrides": [ { "original": "anim/clips/Rest", "override": "anim/clips/Other" } ] })"}});
  Node* n = MakeNode("Other");
  auto* a = n->AddComponent<Animator>();
  a->SetController(&Get<AnimatorOverrideController>("anim/controllers/SmallOther"));
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(n->transform.LocalPosition().x, 7.0f);
}

TEST_F(AnimatorTest, ParametersByNameAndUnknownOnes) {
  EXPECT_TRUE(anim->HasParameter("WalkSpeed"));
  EXPECT_FALSE(anim->HasParameter("Run"));
  EXPECT_EQ(anim->ParameterCount(), 5);
  // Parameters are indexed in the order the controller declares them, so index 2 is the third
  // entry.
  EXPECT_EQ(anim->GetParameter(2).name, "Attack");
  anim->SetFloat("Run", 1.0f);
  EXPECT_TRUE(log.Contains("[warning] Animator of Hero: SetFloat of a parameter it does not have (id " +
                           std::to_string(Animator::StringToHash("Run")) + ")"));
  // A setter of the wrong type only warns. The float must still read 0, not a converted true.
  anim->SetBool("WalkSpeed", true);
  EXPECT_TRUE(log.Contains("[warning] Animator of Hero: SetBool of parameter \"WalkSpeed\", which has another type"));
  EXPECT_FLOAT_EQ(anim->GetFloat(Animator::StringToHash("WalkSpeed")), 0.0f);
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessAskedToKeepThem) {
  anim->SetFloat("WalkSpeed", 1.0f);
  Step();
  ASSERT_TRUE(anim->IsInState("Walk"));
  anim->node().SetActive(false);
  // No Step comes between the two lines: the reset to the default state and default parameters
  // happens while the node is being deactivated.
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FLOAT_EQ(anim->GetFloat(Animator::StringToHash("WalkSpeed")), 0.0f);
  anim->SetTrigger("Attack");  // set while disabled: kept for the next enable
  anim->node().SetActive(true);
  Step();
  EXPECT_TRUE(anim->IsInState("Attack"));

  anim->keepStateOnDisable = true;
  anim->SetEnabled(false);
  // With the flag set, the same disabling leaves the animator in Attack instead of sending it back
  // to Idle.
  EXPECT_TRUE(anim->IsInState("Attack"));
  const float x = X();
  Step(5);
  EXPECT_FLOAT_EQ(X(), x);  // a disabled animator is not evaluated
}

TEST_F(AnimatorTest, PropertiesTheNewClipDoesNotAnimateGoBackToRest) {
  Load({{"anim/clips/Wave", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "Arm", "property": "rotation", "z": [[0, 90], [1, 90]] },
          { "path": "Arm", "property": "active", "value": [[0, 0], [1, 0]] } ] })"},
        {"anim/clips/Still", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "", "property": "scale", "y": [[0, 2], [1, 2]] } ] })"},
        {"anim/controllers/Arm", R"({ "$type": "AnimatorController",
           "parameters": [ { "name": "Still", "type": "bool" } ],
           "states": [ { "name": "Wave", "clip": "anim/clips/Wave",
                         "transitions": [ { "to": "Still", "conditions": [ { "parameter": "Still" } ] } ] },
                       { "name": "Still", "clip": "anim/clips/Still" } ] })"}});
  Node* root = MakeNode("Puppet");
  Node* arm = MakeNode("Arm", root);
  // The arm is posed before the controller is set, so 30 degrees about y is the rest value that
  // Wave must leave alone and Still must bring back.
  arm->transform.SetLocalEulerAngles({0, 30, 0});
  auto* a = root->AddComponent<Animator>();
  a->SetController(&Get<AnimatorController>("anim/controllers/Arm"));
  Step();
  EXPECT_FALSE(arm->ActiveSelf());
  EXPECT_NEAR(arm->transform.LocalEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_NEAR(arm->transform.LocalEulerAngles().y, 30.0f, 1e-3f);  // untouched axes keep their rest value
  a->SetBool("Still", true);
  // Still animates only the root's scale, yet entering it has to undo what Wave did to the arm:
  // make it active again and take the z rotation back from 90 to 0.
  Step();
  EXPECT_TRUE(arm->ActiveSelf());
  // The angle between the rotations is compared because one rotation can be written as several
  // sets of Euler angles.
  EXPECT_NEAR(Quaternion::Angle(arm->transform.LocalRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 1e-2f);
  EXPECT_FLOAT_EQ(root->transform.LocalScale().y, 2.0f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, ACopyOfANodeTakesTheDesignersControllerNotARunTimeOverride) {
  RegisterAnimTypes();
  auto ov = anim->InstallOverrideController();
  ov->SetOverride(&Get<AnimationClip>("anim/clips/Idle"), &Get<AnimationClip>("anim/clips/Walk"));
  // The test gives up its own handle and then destroys the original node, so the copy is checked
  // without either. From there on anim must not be used.
  ov.reset();
  Node* copy = Instantiate(anim->node());
  ASSERT_NE(copy, nullptr);
  scene->DestroyImmediate(anim->node());
  auto* a = copy->GetComponent<Animator>();
  EXPECT_EQ(a->Controller(), &Get<AnimatorController>("anim/controllers/Body"));
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  // Idle's own clip gives x 0. Had the override been copied, the Walk clip would give x 10.
  EXPECT_FLOAT_EQ(copy->transform.LocalPosition().x, 0.0f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, UnscaledAnimatorsKeepPlayingWhileTheGameClockIsStopped) {
  auto& menu = MakeAnimated("Menu", "anim/controllers/Body");
  // Both animators use the same controller asset, but each has its own state and clock, so only
  // Menu advances: 30 frames are 0.5 s of Idle's 1 s clip.
  menu.updateMode = AnimatorUpdateMode::UNSCALED_TIME;
  Time::timeScale = 0.0f;
  Step(30);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.0f);
  EXPECT_NEAR(menu.NormalizedTime(), 0.5f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, RebindFindsNodesAddedLaterAndKeepsRestValuesAcrossOverrides) {
  Load({{"anim/clips/Raise", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "Arm", "property": "position", "y": [[0, 5], [1, 5]] } ] })"},
        {"anim/clips/Lower", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "Arm", "property": "position", "y": [[0, -5], [1, -5]] } ] })"},
        {"anim/clips/Nothing", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "", "property": "scale", "x": [[0, 1], [1, 1]] } ] })"},
        {"anim/controllers/Raise", R"({ "$type": "AnimatorController", "parameters": [ { "name": "Drop", "type": "bool" } ],
           "states": [ { "name": "Up", "clip": "anim/clips/Raise", "loop": true,
                         "transitions": [ { "to": "Rest", "conditions": [ { "parameter": "Drop" } ] } ] },
                       { "name": "Rest", "clip": "anim/clips/Nothing", "loop": true } ] })"}});
  Node* root = MakeNode("Late");
  auto* a = root->AddComponent<Animator>();
  a->SetController(&Get<AnimatorController>("anim/controllers/Raise"));
  // The missing node is reported as soon as the controller is set, before any Step, and is only a
  // warning.
  EXPECT_TRUE(log.Contains("[warning] Animator of Late: no node \"Arm\" for a track of its clips"));
  Node* arm = MakeNode("Arm", root);
  // The position has to be set before Rebind, because y 1 is then taken as the arm's rest value,
  // the one the last check expects.
  arm->transform.SetLocalPosition({0, 1, 0});
  a->Rebind();
  Step();
  EXPECT_FLOAT_EQ(arm->transform.LocalPosition().y, 5.0f);
  // The override arrives while the arm stands at the animated y 5. The rest value must stay 1 and
  // not be taken again from that pose.
  a->InstallOverrideController()->SetOverride(&Get<AnimationClip>("anim/clips/Raise"), &Get<AnimationClip>("anim/clips/Lower"));
  Step();
  EXPECT_FLOAT_EQ(arm->transform.LocalPosition().y, -5.0f);
  // The Rest state's clip has no track for the arm, so after this step its y can only come from
  // the remembered rest value.
  a->SetBool("Drop", true);
  Step();
  EXPECT_FLOAT_EQ(arm->transform.LocalPosition().y, 1.0f);
}

}  // namespace
