/*
 * Drives one wrapper that feeds both an Animator and an instanced player, and checks what the
 * instanced side makes of the parameters. A parameter's name and truth value select a match, whose
 * list of clips becomes the current sequence; the first clip plays and the rest follow. Flags on
 * an entry decide whether the sequence moves on when the clip ends and whether changes are refused
 * meanwhile. The sequence advances only in the wrapper's own update, so tests run frames through a
 * helper that calls it.
 */
#include <gtest/gtest.h>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/actors/AnimatorWrapper.h"
#include "game/actors/FootStepAnimListener.h"
#include "game/actors/FootsStepsPlayer.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// A one-part crowd member whose wrapper drives both a state machine and an instanced
// player. Clips: Idle and Walk loop; Fall, Rise and Attack last 0.2 s and stop.
class AnimatorWrapperTest : public AnimFixture {
 protected:
  AnimatorWrapperTest() {
    // Builds the JSON of a clip whose single track moves Body from height 0 to 1 over its length.
    // Both arguments are pasted in unquoted, so they must be valid JSON literals such as "true"
    // and "0.2".
    auto clip = [](const char* loop, const char* len) {
      return std::string(R"({ "$type": "AnimationClip", "length": )") + len + R"(, "loop": )" + loop +
             R"(, "tracks": [ { "path": "Body", "property": "position", "y": [[0, 0], [)" + len + R"(, 1]] } ] })";
    };
    Load({{"anim/rigs/Solo", R"({ "$type": "AnimationRig", "parts": [ { "name": "Body" } ] })"},
          {"anim/clips/Idle", clip("true", "1")},
          {"anim/clips/Walk", clip("true", "1")},
          {"anim/clips/Fall", clip("false", "0.2")},
          {"anim/clips/Rise", clip("false", "0.2")},
          {"anim/clips/Attack", clip("false", "0.2")},
          {"anim/instanced/Solo", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Solo",
             "clips": [ "anim/clips/Idle", "anim/clips/Walk", "anim/clips/Fall", "anim/clips/Rise", "anim/clips/Attack" ] })"},
          {"anim/controllers/Solo", R"({ "$type": "AnimatorController",
             "parameters": [ { "name": "WalkSpeed", "type": "float" }, { "name": "Fallen", "type": "bool" },
                             { "name": "Attack", "type": "trigger" } ],
             "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "anim/clips/Idle" } ] })"}});
    Node* n = MakeNode("Zombie");
    // The node stays inactive until the controller, library and matches are in place, because the
    // default clip starts from them once it is active.
    n->SetActive(false);
    MakeNode("Body", n);
    animator = n->AddComponent<Animator>();
    animator->SetController(&Get<AnimatorController>("anim/controllers/Solo"));
    player = n->AddComponent<InstancedAnimationPlayer>();
    player->SetLibrary(&Get<InstancedAnimationLibrary>("anim/instanced/Solo"));
    wrapper = n->AddComponent<AnimatorWrapper>();
    wrapper->animator = animator;
    InstancedPlayerData& d = wrapper->instancedPlayerData;
    d.animInstanced = player;
    d.defaultInstancingAnimId = "Idle";
    // In an entry the first flag makes the sequence go on when its clip ends, and the second makes
    // the clip hold out until its exit time. Fall therefore leads into Idle but can be
    // interrupted, while Attack leads into Idle and cannot, except by a trigger. One test replaces
    // entry 2 by index, so keep the order.
    d.parameterMatches = {
        Match("WalkSpeed", true, {{false, false, "Walk"}}),
        Match("WalkSpeed", false, {{false, false, "Idle"}}),
        Match("Fallen", true, {{true, false, "Fall"}, {false, false, "Idle"}}),
        Match("Fallen", false, {{false, false, "Rise"}, {false, false, "Idle"}}),
        Match("Attack", true, {{false, true, "Attack"}, {false, false, "Idle"}}, 0.1f),
    };
    n->SetActive(true);
  }
  // Only Attack passes a fade, 0.1, which the trigger test sees as a running fade.
  static ParameterMatching Match(const char* parameter, bool value, std::vector<AnimationSequence> animations,
                                 float fade = -1.0f) {
    ParameterMatching m;
    m.parameter = parameter;
    m.value = value;
    m.animations = std::move(animations);
    m.fadeDuration = fade;
    return m;
  }
  // Frames as a character runs them: the wrapper's step after the animation of the frame.
  void Frames(int n) {
    // No Character exists here to step the wrapper, so the helper does it after every animation
    // step. With Step alone the sequence would not advance.
    for (int i = 0; i < n; ++i) {
      Step(1);
      wrapper->ManagedUpdate();
    }
  }
  std::string Playing() const { return std::string(player->CurrentClipName()); }
  // Lists what is left of the sequence, with the clip now playing in front: "Fall", "Idle" during
  // a fall, then just "Idle".
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const auto& s : wrapper->instancedPlayerData.currentAnimationSequence) out.push_back(s.animationId);
    return out;
  }

  Animator* animator = nullptr;
  InstancedAnimationPlayer* player = nullptr;
  AnimatorWrapper* wrapper = nullptr;
};

// A float counts as true when it is not zero. So 1.5 and 0.7 both find the Walk match, and the
// value itself becomes the playback speed; 0 finds the Idle match and sets the speed to 0 as well.
TEST_F(AnimatorWrapperTest, ParametersReachBothTheStateMachineAndTheInstancedPlayer) {
  EXPECT_EQ(Playing(), "Idle") << "the default clip plays on creation";
  wrapper->SetFloat("WalkSpeed", 1.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("WalkSpeed")), 1.5f);
  EXPECT_EQ(Playing(), "Walk");
  EXPECT_FLOAT_EQ(player->Speed(), 1.5f) << "a float selects its clip and sets its speed";
  wrapper->SetFloat("WalkSpeed", 0.7f);
  EXPECT_EQ(Playing(), "Walk");
  EXPECT_FLOAT_EQ(player->Speed(), 0.7f) << "already playing: only the speed follows";
  wrapper->SetFloat("WalkSpeed", 0.0f);
  EXPECT_EQ(Playing(), "Idle") << "zero looks up the match for false";
  EXPECT_FLOAT_EQ(player->Speed(), 0.0f);
}

TEST_F(AnimatorWrapperTest, AChangeTowardTheClipPlayingKeepsTheSequenceInPlace) {
  wrapper->SetBool("Fallen", true);
  // Three frames move the clip off its start, so a restart would show up as a changed time.
  Frames(3);
  const float t = player->CurrentTime();
  wrapper->SetBool("Fallen", true);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Fall", "Idle"}));
  EXPECT_FLOAT_EQ(player->CurrentTime(), t) << "the fall is not restarted";
  // Skipping ahead to what comes next is allowed.
  wrapper->SetFloat("WalkSpeed", 0.0f);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Idle"}));
}

TEST_F(AnimatorWrapperTest, AClipWaitingForItsExitTimeRefusesChangesButNotTriggers) {
  wrapper->SetTrigger("Attack");
  EXPECT_EQ(Playing(), "Attack");
  EXPECT_TRUE(player->IsFading()) << "the match's fade";
  // Either change would normally pick another clip. Attack holds out, and the speed stays at 1
  // rather than following the float to 2, so a refused change leaves no trace on the instanced
  // player.
  wrapper->SetFloat("WalkSpeed", 2.0f);
  wrapper->SetBool("Fallen", true);
  EXPECT_EQ(Playing(), "Attack");
  EXPECT_FLOAT_EQ(player->Speed(), 1.0f);
  wrapper->SetTrigger("Attack");
  EXPECT_FLOAT_EQ(player->CurrentTime(), 0.0f) << "a trigger restarts even a clip waiting for its exit time";
  // When it ends the sequence goes on by itself, and then changes are accepted again.
  Frames(20);
  EXPECT_EQ(Playing(), "Idle");
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Idle"}));
  // Idle carries neither flag, so the same call that was refused during Attack now switches to
  // Walk.
  wrapper->SetFloat("WalkSpeed", 2.0f);
  EXPECT_EQ(Playing(), "Walk");
}

TEST_F(AnimatorWrapperTest, ASingleEntryWithAnEndFlagEmptiesWhenItsClipEnds) {
  // Entry 2 is the match for Fallen being true. Without the Idle that normally follows, nothing is
  // left to play once Fall ends.
  wrapper->instancedPlayerData.parameterMatches[2].animations = {{true, false, "Fall"}};
  wrapper->SetBool("Fallen", true);
  Frames(20);
  EXPECT_TRUE(Sequence().empty());
  EXPECT_EQ(Playing(), "Fall") << "the ended clip holds its last frame";
  wrapper->SetBool("Fallen", false);
  EXPECT_EQ(Playing(), "Rise") << "any match starts on an empty sequence";
}

// Instancing needs both the global switch and the wrapper's permission. The first pass turns off
// the switch and keeps the permission; the second does the reverse, so each is shown to be enough
// by itself to stop it.
TEST_F(AnimatorWrapperTest, WithInstancingOffOrRefusedOnlyTheStateMachineAnimates) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused by the wrapper" : "global switch off");
    InstancedAnimationManager::Instance().SetInstancingEnabled(!refused ? false : true);
    wrapper->allowInstancing = !refused;
    EXPECT_FALSE(wrapper->UseInstancing());
    wrapper->SetFloat("WalkSpeed", 3.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("WalkSpeed")), 3.0f);
    // Idle is the default clip from creation. A speed of 3 would have selected Walk if the
    // instanced player had been reached.
    EXPECT_EQ(Playing(), "Idle") << "the instanced player is left alone";
    wrapper->SetAnimationEnabled(true);
    EXPECT_TRUE(animator->Enabled());
  }
  // Puts the shared switch back on, both for the last check and for tests that run later in the
  // same process.
  InstancedAnimationManager::Instance().SetInstancingEnabled(true);
  wrapper->allowInstancing = true;
  // The same call that enabled the Animator in the loop now disables it, so exactly which side
  // animates depends on whether instancing is in use.
  wrapper->SetAnimationEnabled(true);
  EXPECT_FALSE(animator->Enabled()) << "with instancing in use the instanced player animates";
}

TEST_F(AnimatorWrapperTest, AStepPlaysWithItsPanAndAPitchInItsRange) {
  Node* steps = MakeNode("Steps");
  auto* source = steps->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  steps->SetActive(false);
  auto* footsteps = steps->AddComponent<FootsStepsPlayer>();
  footsteps->audioSource = source;
  // Each step gives its time, its stereo pan and the lowest and highest pitch, in that order.
  footsteps->stepsTimes = {{0.0f, -0.4f, 0.8f, 0.9f}, {0.5f, 0.4f, 1.2f, 1.3f}};
  footsteps->clipForEvents = &Get<AnimationClip>("anim/clips/Walk");
  steps->SetActive(true);
  // The Walk text defines no events, so the two found here were added by the component. Each
  // carries its step's index as the integer parameter, which is what PlayStep takes.
  const auto& events = footsteps->clipForEvents->Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].functionName, "PlayStep");
  EXPECT_EQ(events[1].intParameter, 1);
  EXPECT_FLOAT_EQ(events[1].time, 0.5f);
  // Alternates between the two steps, giving ten plays of each against its own pan and pitch
  // range.
  for (int i = 0; i < 20; ++i) {
    footsteps->PlayStep(i % 2);
    const StepDef& s = footsteps->stepsTimes[static_cast<std::size_t>(i % 2)];
    EXPECT_FLOAT_EQ(source->PanStereo(), s.stereoPan);
    EXPECT_GE(source->Pitch(), s.pitchMin);
    EXPECT_LE(source->Pitch(), s.pitchMax);
  }
  footsteps->PlayStep(7);  // no such step: ignored
}

}  // namespace
