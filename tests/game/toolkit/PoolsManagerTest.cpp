/*
 * Exercises the life of pooled copies: they are preloaded into a container or made on demand,
 * handed out by InstantiatePrefab and parked again on release, with listeners told on the way out
 * and back. Many calls are static and find the scene's manager themselves, so whether MakeManager
 * has run decides between pooling and plain copying. Names, counts, log lines and a shared list of
 * listener calls show what the pool did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/PooledObjectListener.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

// Shared by the tests of this file, so the fixture empties it at the start. Tests also clear it
// midway, to drop calls caused by their own preparation.
std::vector<std::string> heard;

// Records node name and callback together, so a test can compare both who was told and in which
// order.
class Listener : public Behaviour, public PooledObjectListener {
 public:
  void OnRelease() override { heard.push_back(node().Name() + ".OnRelease"); }
  void OnReset() override { heard.push_back(node().Name() + ".OnReset"); }
};

class PoolsManagerTest : public SceneFixture {
 protected:
  PoolsManagerTest() {
    heard.clear();
    RegisterToolkitTypes();
    TypeRegistry::Register<Listener, Behaviour>("TestPoolListener");
    auto root = Node::CreateDetached("Coin");
    root->AddComponent<PooledObject>();
    root->AddComponent<Listener>();
    root->CreateChild("Sparkle")->AddComponent<Listener>();
    coin = Template::FromTree(std::move(root), "Coin");
    // Points into the tree that coin owns, so it is valid only while coin lives.
    prefab = coin->Root()->GetComponent<PooledObject>();
  }
  // Container and preload list are filled in while the node is inactive, because preloading runs
  // on activation: tests count the parked copies right after this returns. With a preload of 0
  // nothing is listed and the first Take has to create a copy.
  PoolsManager* MakeManager(int preload) {
    Node* n = MakeNode("Pools");
    n->SetActive(false);
    auto* m = n->AddComponent<PoolsManager>();
    m->poolsContainer = MakeNode("Parked");
    if (preload > 0) m->preloadPrefabs.push_back({prefab, preload});
    n->SetActive(true);
    return m;
  }
  PooledObject* Take(bool active = true) {
    return PoolsManager::InstantiatePrefab(*prefab, nullptr, {}, {0, 0, 0, 0}, active);
  }
  std::unique_ptr<Template> coin;
  PooledObject* prefab = nullptr;
};

TEST_F(PoolsManagerTest, PreloadParksNamedCopiesAndGrowsOnDemand) {
  PoolsManager* m = MakeManager(3);
  const Pool& pool = m->Pools().at(PoolsManager::PoolIdOf(*prefab));
  ASSERT_EQ(pool.freeObjects.size(), 3u);
  EXPECT_EQ(pool.totalObjectsCount, 3);
  for (int i = 0; i < 3; ++i) {
    PooledObject* parked = pool.freeObjects[static_cast<std::size_t>(i)].Get();
    EXPECT_EQ(parked->node().Name(), "Coin_" + std::to_string(i));
    EXPECT_FALSE(parked->node().ActiveSelf());
    EXPECT_FALSE(parked->Used());
    EXPECT_EQ(parked->node().Parent(), m->poolsContainer.Get());
  }
  for (int i = 0; i < 3; ++i) Take();
  // Three takes have emptied the queue, so the fourth makes a new copy. Its number continues from
  // the total: 0 to 2 exist, so it is Coin_3.
  EXPECT_EQ(Take()->node().Name(), "Coin_3");
  EXPECT_EQ(pool.usedObjets.size(), 4u);
}

TEST_F(PoolsManagerTest, LongestParkedIsReusedFirst) {
  MakeManager(0);
  PooledObject* a = Take();
  PooledObject* b = Take();
  // Parking a before b makes the queue a, b. A pool that reused the latest copy first would return
  // b.
  PoolsManager::ReleaseObject(&a->node());
  PoolsManager::ReleaseObject(&b->node());
  EXPECT_EQ(Take(), a);
  EXPECT_EQ(Take(), b);
}

TEST_F(PoolsManagerTest, CopiesCycleInParkingOrderThroughManyReuses) {
  PoolsManager* m = MakeManager(3);
  const Pool& pool = m->Pools().at(PoolsManager::PoolIdOf(*prefab));
  std::vector<PooledObject*> order;
  for (std::size_t i = 0; i < 3; ++i) order.push_back(pool.freeObjects[i].Get());
  // One out, back in, again and again: the parked queue reclaims its front as it goes.
  for (int i = 0; i < 50; ++i) {
    PooledObject* copy = Take();
    // Each released copy goes to the back of the queue of three, so take i returns copy i % 3:
    // takes 0, 1, 2 and 3 give copies 0, 1, 2 and 0.
    ASSERT_EQ(copy, order[static_cast<std::size_t>(i % 3)]) << i;
    PoolsManager::ReleaseObject(&copy->node());
    ASSERT_EQ(pool.freeObjects.size(), 3u);
  }
  EXPECT_EQ(pool.totalObjectsCount, 3);
  EXPECT_TRUE(pool.usedObjets.empty());
}

TEST_F(PoolsManagerTest, ListenersBelowAnInactiveCopyStayQuiet) {
  MakeManager(1);
  heard.clear();
  PooledObject* copy = Take(false);
  EXPECT_FALSE(copy->node().ActiveSelf());
  // The copy is still inactive when the notice goes out, so the listener on its own node hears it
  // but Sparkle below does not.
  EXPECT_EQ(heard, (std::vector<std::string>{"Coin_0.OnReset"}));
  copy->node().SetActive(true);
  heard.clear();
  PoolsManager::ReleasePooledObject(copy);
  EXPECT_EQ(heard, (std::vector<std::string>{"Coin_0.OnRelease"})) << "deactivated before the notice";
  heard.clear();
  Take(true);
  // Taken active, the copy is switched on before the notice, so Sparkle hears it too, after the
  // copy's own node.
  EXPECT_EQ(heard, (std::vector<std::string>{"Coin_0.OnReset", "Sparkle.OnReset"}));
}

TEST_F(PoolsManagerTest, ReleaseFaultsWarnAndChangeNothing) {
  PoolsManager* m = MakeManager(0);
  PooledObject* a = Take();
  PoolsManager::ReleaseObject(&a->node());
  PoolsManager::ReleaseObject(&a->node());
  // The first release is valid and the second finds the copy no longer used, so exactly one
  // warning is expected.
  EXPECT_EQ(log.Count("[warning] Releasing a non used object"), 1u);
  PooledObject* stray = MakeNode("Stray")->AddComponent<PooledObject>();
  // Marks the stray as used under an id that has no pool. The release then passes the check for
  // use and stops at the pool lookup, leaving the stray marked as used.
  stray->AddToPool(12345);
  m->ReleaseObject(*stray);
  EXPECT_TRUE(log.Contains("[warning] Releasing used object but no pool found"));
  EXPECT_TRUE(stray->Used());
}

TEST_F(PoolsManagerTest, DestroyingAPooledCopyDirectlyWarns) {
  MakeManager(0);
  PooledObject* a = Take();
  Destroy(&a->node());
  Step(1);
  EXPECT_TRUE(log.Contains("[warning] Pooled object Coin_0destroyed whereas not ready. You should not destroy a "
                           "pooled , but use the PoolsManager"));
  // The pool still lists the dead copy; taking again must not hand it out.
  PooledObject* fresh = Take();
  ASSERT_NE(fresh, nullptr);
  // The dead copy's number is not given out again, so the replacement is Coin_1.
  EXPECT_EQ(fresh->node().Name(), "Coin_1");
}

TEST_F(PoolsManagerTest, CopiesGoingDownWithTheirSceneRaiseNoWarning) {
  // The manager's root falls last: the copies handed out under later roots, and those
  // parked under its container, die before it can clear its pools.
  PoolsManager* m = MakeManager(2);
  Node* hud = MakeNode("Hud");
  PoolsManager::InstantiatePrefab(*prefab, hud, {}, {0, 0, 0, 0}, true);
  ASSERT_EQ(m->Pools().at(PoolsManager::PoolIdOf(*prefab)).usedObjets.size(), 1u);
  loop.reset();
  // The scene is torn down inside the test, so that the log can still be read afterwards.
  scene.reset();
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("[warning] Pooled object "), std::string::npos) << line;
}

TEST_F(PoolsManagerTest, ObjectsWithoutPoolingAreDestroyed) {
  MakeManager(0);
  Node* plain = MakeNode("Plain");
  Ref<Node> ref(plain);
  // The node has no PooledObject, so it is destroyed instead of parked, and the reference is empty
  // once a frame has run.
  PoolsManager::ReleaseObject(plain);
  Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(PoolsManagerTest, ClearDestroysSilentlyAndNumbersAgainFromZero) {
  PoolsManager* m = MakeManager(2);
  Take();
  // One copy is handed out and one is parked at this point. Both are destroyed on purpose, so
  // neither may log the warning for a copy destroyed from outside.
  m->Clear();
  Step(1);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Take()->node().Name(), "Coin_0");
}

TEST_F(PoolsManagerTest, WithoutAManagerCopiesArePlainAndWarn) {
  PooledObject* copy = Take(false);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log.Contains("[warning] Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"));
  // The id -1 marks a copy that belongs to no pool, and releasing such a copy destroys it.
  EXPECT_EQ(copy->PoolId(), -1);
  Ref<Node> ref(&copy->node());
  PoolsManager::ReleasePooledObject(copy);
  Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(PoolsManagerTest, ReleaseAllPooledChildrenAndDelayedRelease) {
  MakeManager(0);
  Node* holder = MakeNode("Holder");
  PooledObject* a = PoolsManager::InstantiatePrefab(*prefab, holder, {}, {0, 0, 0, 0}, true);
  // One child is active and one is not: the release has to find both, and both leave the holder.
  PooledObject* b = PoolsManager::InstantiatePrefab(*prefab, holder, {}, {0, 0, 0, 0}, false);
  PoolsManager::ReleaseAllPooledChildren(holder);
  EXPECT_FALSE(a->Used());
  EXPECT_FALSE(b->Used());
  EXPECT_EQ(holder->ChildCount(), 0u);

  PooledObject* c = Take();
  auto* runner = MakeNode("Runner")->AddComponent<Listener>();
  // The routine runs on a separate node, not on the coin that its release deactivates.
  runner->StartRoutine(PoolsManager::DelayReleaseObject(&c->node(), 0.5f));
  Step(20);
  EXPECT_TRUE(c->Used());
  // At 60 frames a second, 20 frames are 0.33 s and 35 frames 0.58 s, on either side of the 0.5 s
  // delay.
  Step(15);
  EXPECT_FALSE(c->Used());
}

TEST_F(PoolsManagerTest, SaveCurrentToPreloadingCapturesCounts) {
  PoolsManager* m = MakeManager(1);
  Take();
  Take();
  m->SaveCurrentToPreloading();
  ASSERT_EQ(m->preloadPrefabs.size(), 1u);
  // The first take uses the preloaded copy and the second adds one, so the total is 2. The
  // existing entry is raised from 1 to 2 and no second entry appears for the same prefab.
  EXPECT_EQ(m->preloadPrefabs[0].preloadCount, 2);
  EXPECT_EQ(m->preloadPrefabs[0].prefab.Get(), prefab);
}

}  // namespace
