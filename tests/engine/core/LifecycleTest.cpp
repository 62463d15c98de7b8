/*
 * Checks the order in which behaviours receive their hooks as nodes are made, switched, moved and
 * destroyed. Recording behaviours append a line to one shared journal, and a test compares it with
 * the exact sequence it expects. Activation hooks run inside the call that causes them, while
 * Start, Update and deferred destruction need a Step. Tests clear the journal between phases to
 * look at one change at a time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

// Shared by the recorders in this file, so the fixture empties it before each test.
std::vector<std::string> journal;

// Writes every hook it receives as "<node>.<hook>".
class Recorder : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal.push_back(node().Name() + "." + hook); }
};

// Also notes when it is prepared for play.
class PreparedRecorder : public Recorder {
 public:
  // Writes "?" when there is no node yet, so that preparing too early shows up in the journal
  // instead of failing on node().
  void PrepareForPlay() override { journal.push_back((HasNode() ? node().Name() : "?") + ".Prepare"); }
};

class LifecycleTest : public SceneFixture {
 protected:
  LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, EnterRunsParentsFirstAndExitRunsChildrenFirst) {
  Node* parent = MakeNode("P");
  // Switched off before the components are added, so that the wake-up of both nodes happens in one
  // SetActive call whose order can be checked.
  parent->SetActive(false);
  Node* child = MakeNode("C", parent);
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  EXPECT_TRUE(journal.empty()) << "inactive nodes are not awoken";

  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable", "P.OnDisable"}));

  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, ComponentsArePreparedOnceAsTheyJoinTheSceneActiveOrNot) {
  std::unique_ptr<Node> parked = Node::CreateDetached("Parked");
  parked->AddComponent<PreparedRecorder>();
  parked->CreateChild("Inner")->AddComponent<PreparedRecorder>();
  EXPECT_TRUE(journal.empty()) << "a tree outside any scene is not prepared";

  Node* pool = MakeNode("Pool");
  pool->SetActive(false);
  // The pool node takes ownership of the detached tree. Joining a scene triggers the preparation
  // even though the inactive pool keeps the tree asleep.
  Node* copy = pool->AdoptChild(std::move(parked));
  EXPECT_EQ(journal, (std::vector<std::string>{"Parked.Prepare", "Inner.Prepare"})) << "prepared though asleep";

  journal.clear();
  // Without a parent the copy is no longer under the inactive pool, so the whole tree wakes.
  copy->SetParent(nullptr);
  MakeNode("Live")->AddComponent<PreparedRecorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"Parked.Awake", "Parked.OnEnable", "Inner.Awake", "Inner.OnEnable",
                                               "Live.Prepare", "Live.Awake", "Live.OnEnable"}))
      << "moving within the scene prepares nothing again";
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAndDestroyIsDeferred) {
  Node* n = MakeNode("N");
  n->AddComponent<Recorder>();
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"N.Awake", "N.OnEnable", "N.Start", "N.Update", "N.Update"}));

  journal.clear();
  // A Ref turns false once its object is gone, so it can be tested after the destruction, when the
  // raw pointer must not be used.
  Ref<Node> ref(n);
  Destroy(n);
  Destroy(n);  // twice is harmless
  EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
  // The node still gets its Update in this frame; the exit hooks follow at the end.
  Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"N.Update", "N.OnDisable", "N.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabled) {
  Node* n = MakeNode("N");
  auto* r = n->AddComponent<Recorder>();
  // Awake and OnEnable already ran inside AddComponent. Start waits for a frame in which the
  // behaviour is enabled, so it has not run yet.
  r->SetEnabled(false);
  Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"N.Awake", "N.OnEnable", "N.OnDisable"}));
  journal.clear();
  r->SetEnabled(true);
  Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"N.OnEnable", "N.Start", "N.Update"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Node* n = MakeNode("N");
  Ref<Node> ref(n);
  Destroy(n, 0.5f);
  // 0.5 s is 30 frames. 29 frames stay short of it and 31 go past it, so rounding on the exact
  // frame does not matter.
  Step(29, 1.0f / 60.0f);
  EXPECT_TRUE(ref);
  Step(2, 1.0f / 60.0f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAnInactiveTreeSkipsHooksOfNeverAwokenBehaviours) {
  Node* n = MakeNode("N");
  n->SetActive(false);
  n->AddComponent<Recorder>();
  // OnDestroy is paired with Awake: a behaviour that was never awoken has nothing to undo and gets
  // no exit hook.
  Destroy(n);
  Step(1);
  EXPECT_TRUE(journal.empty());
}

// A behaviour that deactivates its sibling's node while the update loop runs.
class Switcher : public Behaviour {
 public:
  // A Ref and not a plain pointer, so the check in Update also holds if the node has been
  // destroyed.
  Ref<Node> target;
  void Update() override {
    if (target) target->SetActive(false);
  }
};

TEST_F(LifecycleTest, DeactivatingOthersDuringUpdateIsSafe) {
  Node* a = MakeNode("A");
  Node* b = MakeNode("B");
  a->AddComponent<Switcher>()->target = b;
  b->AddComponent<Recorder>();
  // B.Start is in the journal although A comes first, so the Starts of a frame run before its
  // Updates.
  Step(1);
  // B was enabled after A, so A's update switched it off before B's update ran.
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B.Start", "B.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentLookupNearestFirst) {
  Node* root = MakeNode("Root");
  Node* mid = MakeNode("Mid", root);
  Node* leaf = MakeNode("Leaf", mid);
  auto* rootRec = root->AddComponent<Recorder>();
  auto* midRec = mid->AddComponent<Recorder>();
  // The leaf has no recorder, so the search climbs and stops at Mid before it reaches Root.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), midRec);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rootRec);
  mid->SetActive(false);
  // Inactive nodes are skipped, even the one the search starts from, unless true is passed.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), midRec);
  std::vector<Recorder*> all;
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 2u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  Node* off = MakeNode("Off");
  off->SetActive(false);
  Node* n = MakeNode("N");
  n->AddComponent<Recorder>();
  journal.clear();
  n->SetParent(off);
  EXPECT_FALSE(n->ActiveInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"N.OnDisable"}));
  log.Clear();
  // The node is already a child of Off, so this move would close a loop in the tree. It is refused
  // with an error in the log.
  off->SetParent(n);
  EXPECT_TRUE(log.Contains("[error] SetParent: cannot move Off under its own subtree"));
}

TEST_F(LifecycleTest, SceneTeardownRunsExitHooks) {
  Node* n = MakeNode("N");
  n->AddComponent<Recorder>();
  journal.clear();
  // Destroying the scene runs the exit hooks at once, without a further step.
  scene.reset();
  EXPECT_EQ(journal, (std::vector<std::string>{"N.OnDisable", "N.OnDestroy"}));
}

}  // namespace
