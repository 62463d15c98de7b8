/*
 * Checks when animation events fire, in which order, with which arguments and to whom. Most tests
 * spawn an animator beside a component that logs every event as text, then step the animator by
 * hand, so the frame length is exact. The rest cover a missing receiver, handlers that switch off
 * their own node while the system is stepping, and events replaced on a loaded clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Records every event it receives with its arguments.
class EventLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Awake() override {
    for (const char* name : {"Start", "Middle", "End"}) {
      AnimationEventReceiver::Register(*this, name, [this](const AnimationEvent& e) {
        // One line per event, as name:string:int:float; std::to_string prints the float with six
        // decimals, so 0.25 becomes "0.250000".
        calls.push_back(e.functionName + ":" + e.stringParameter + ":" + std::to_string(e.intParameter) + ":" +
                        std::to_string(e.floatParameter));
      });
    }
  }
  std::size_t Count(const std::string& name) const {
    std::size_t n = 0;
    // rfind from position 0 can match only at the start, so this is a prefix test; the colon keeps
    // a longer name with the same beginning from counting.
    for (const auto& c : calls) n += c.rfind(name + ":", 0) == 0 ? 1 : 0;
    return n;
  }
};

class AnimationEventTest : public AnimFixture {
 protected:
  void SetUp() override {
    // The events are listed out of time order on purpose: the loader or the clip has to sort them
    // for the order test to hold. End sits exactly on the clip's length, where the next pass
    // begins.
    Load({{"anim/clips/Beats", R"({ "$type": "AnimationClip", "length": 1, "events": [
            { "time": 1.0, "functionName": "End", "stringParameter": "e", "intParameter": 3 },
            { "time": 0.0, "functionName": "Start", "stringParameter": "s", "intParameter": 1 },
            { "time": 0.5, "functionName": "Middle", "floatParameter": 0.25 } ] })"},
          {"anim/controllers/Once", R"({ "$type": "AnimatorController",
            "states": [ { "name": "Play", "clip": "anim/clips/Beats" } ] })"},
          {"anim/controllers/Loop", R"({ "$type": "AnimatorController",
            "states": [ { "name": "Play", "clip": "anim/clips/Beats", "loop": true } ] })"}});
  }
  // A drummer whose animator the test steps by hand.
  std::pair<Animator*, EventLog*> Spawn(bool loop) {
    Node* n = MakeNode("Drummer");
    auto* events = n->AddComponent<EventLog>();
    auto* a = n->AddComponent<Animator>();
    a->SetController(&Get<AnimatorController>(loop ? "anim/controllers/Loop" : "anim/controllers/Once"));
    return {a, events};
  }
};

TEST_F(AnimationEventTest, EventsAtStartMiddleAndEndFireOncePerPassWhateverTheFrameLength) {
  struct Case {
    float dt;
    int frames;
  };
  // Totals near 3.3 s, away from the event times; the long frames skip over several events.
  const Case cases[] = {{1.0f / 60.0f, 198}, {0.3f, 11}, {0.45f, 7}, {1.7f, 2}};
  for (bool loop : {false, true}) {
    for (const Case& c : cases) {
      // A new node for each case, so its log starts empty.
      auto [anim, events] = Spawn(loop);
      for (int i = 0; i < c.frames; ++i) anim->Step(c.dt);
      const double total = c.frames * static_cast<double>(c.dt);
      // The expected count for an event at time at. Looping for 3.3 s gives Start floor(3.3) + 1 =
      // 4, Middle floor(2.8) + 1 = 3 and End floor(2.3) + 1 = 3. Without looping each event fires
      // once, as every total is past 1 s.
      const auto passes = [&](double at) -> std::size_t {
        if (!loop) return total >= at ? 1 : 0;
        return static_cast<std::size_t>(std::floor(total - at)) + 1;
      };
      SCOPED_TRACE(testing::Message() << "loop " << loop << ", dt " << c.dt);
      EXPECT_EQ(events->Count("Start"), passes(0.0));
      EXPECT_EQ(events->Count("Middle"), passes(0.5));
      EXPECT_EQ(events->Count("End"), passes(1.0));
    }
  }
}

TEST_F(AnimationEventTest, EventsOfOneFrameArriveInTimeOrderWithTheirArguments) {
  auto [anim, events] = Spawn(true);
  anim->Step(1.7f);
  // One step of 1.7 s crosses 0, 0.5 and 1.0, then 0 and 0.5 of the second pass. End comes before
  // the next Start although both fall at 1.0 s.
  const std::vector<std::string> expected = {"Start:s:1:0.000000", "Middle::0:0.250000", "End:e:3:0.000000",
                                             "Start:s:1:0.000000", "Middle::0:0.250000"};
  EXPECT_EQ(events->calls, expected);
}

TEST_F(AnimationEventTest, EveryRegisteredBehaviourOfTheNodeReceivesAndDeadOnesDoNot) {
  auto [anim, first] = Spawn(false);
  auto* second = anim->node().AddComponent<EventLog>();
  anim->Step(0.6f);
  EXPECT_EQ(first->Count("Middle"), 1u);
  EXPECT_EQ(second->Count("Middle"), 1u);
  // Destroyed between the steps at 0.6 s and 1.2 s, so End at 1.0 s finds only the first log. The
  // second pointer is dead from here and must not be read.
  scene->DestroyImmediate(*second);
  anim->Step(0.6f);
  EXPECT_EQ(first->Count("End"), 1u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(AnimationEventTest, AnEventWithoutReceiverIsReported) {
  Node* n = MakeNode("Mute");
  auto* a = n->AddComponent<Animator>();
  a->SetController(&Get<AnimatorController>("anim/controllers/Once"));
  // Start is at time 0, so even this short step reaches it.
  a->Step(0.1f);
  EXPECT_TRUE(log.Contains("[warning] Animation event Start of clip Beats has no receiver on Mute"));
}

// Hides its node from an event, as a menu's hide animation does at its end.
class DisableOnEnd : public Behaviour {
 public:
  int calls = 0;
  void Awake() override {
    AnimationEventReceiver::Register(*this, "End", [this](const AnimationEvent&) {
      ++calls;
      // Runs inside the animator's own step and switches that animator off while the system is
      // still working through the others.
      node().SetActive(false);
    });
  }
};

TEST_F(AnimationEventTest, AHandlerMayDeactivateItsAnimatorWhileTheSystemSteps) {
  // Three of them, so a node switched off early could make the system skip or repeat a later one;
  // each must still get exactly one call.
  std::vector<DisableOnEnd*> menus;
  for (int i = 0; i < 3; ++i) {
    Node* n = MakeNode("Menu" + std::to_string(i));
    menus.push_back(n->AddComponent<DisableOnEnd>());
    n->AddComponent<Animator>()->SetController(&Get<AnimatorController>("anim/controllers/Once"));
  }
  Step(70);
  for (auto* m : menus) {
    EXPECT_EQ(m->calls, 1);
    EXPECT_FALSE(m->node().ActiveSelf());
  }
  EXPECT_EQ(AnimationSystem::EnabledAnimatorCount(), 0u);
}

TEST_F(AnimationEventTest, EventsRewrittenAtRunTimeReachEveryUserOfTheClip) {
  const auto& clip = Get<AnimationClip>("anim/clips/Beats");
  clip.ClearEvents();
  // Added latest first: i = 0 at 0.8 s, i = 1 at 0.4 s. The int parameter tells them apart, and
  // the expected log has 1 before 0.
  for (int i = 0; i < 2; ++i) clip.AddEvent({0.8f - 0.4f * static_cast<float>(i), "Start", "", i, 0.0f});
  // Spawned after the change, through a controller that refers to the same clip asset; the old
  // Middle and End must no longer appear.
  auto [anim, events] = Spawn(false);
  anim->Step(1.0f);
  const std::vector<std::string> expected = {"Start::1:0.000000", "Start::0:0.000000"};
  EXPECT_EQ(events->calls, expected);
}

}  // namespace
