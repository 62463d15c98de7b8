/*
 * Runs pooled effects through their life: playing a template takes a copy, a countdown parks it
 * again, and the next play reuses it. The EffectsTest fixture puts a manager into the scene first,
 * then its tests build detached templates and step frames or release copies by hand. The last test
 * uses the bare scene fixture without a manager, to cover an effect that has no PooledObject.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/Template.h"
#include "game/toolkit/DelayedDestroy.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/PrefabSpawner.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

class EffectsTest : public SceneFixture {
 protected:
  EffectsTest() {
    RegisterToolkitTypes();
    Node* pools = MakeNode("Pools");
    // The node stays inactive until poolsContainer is set, so that the manager does not wake up
    // without its container.
    pools->SetActive(false);
    manager = pools->AddComponent<PoolsManager>();
    manager->poolsContainer = MakeNode("Parked");
    pools->SetActive(true);
  }
  // A pooled effect that parks itself after `delay` seconds.
  std::unique_ptr<Template> MakeEffect(float delay) {
    auto root = Node::CreateDetached("Puff");
    root->AddComponent<PooledObject>();
    root->AddComponent<FX>();
    root->AddComponent<DelayedDestroy>()->delay = delay;
    // The tree moves into the Template, so the caller must keep the returned pointer for as long
    // as it uses Root() or anything found on it.
    return Template::FromTree(std::move(root), "Puff");
  }
  // The component is used without a null check, so this takes only nodes that carry a
  // PooledObject.
  static bool Parked(const Node& n) { return !n.GetComponent<PooledObject>()->Used(); }

  PoolsManager* manager = nullptr;
};

TEST_F(EffectsTest, AZeroDelayReleasesOnTheFirstFrame) {
  auto puff = MakeEffect(0.0f);
  FX* copy = puff->Root()->GetComponent<FX>()->PlayNow();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(Parked(copy->node()));
  Step(1);
  EXPECT_TRUE(Parked(copy->node()));
  EXPECT_EQ(copy->node().Parent(), manager->poolsContainer.Get());
}

TEST_F(EffectsTest, APooledCountdownStartsAgainFromDelayEachTimeItIsTaken) {
  auto puff = MakeEffect(0.5f);
  const FX* fx = puff->Root()->GetComponent<FX>();
  FX* first = fx->PlayNow();
  Step(40);  // 0.67 s
  ASSERT_TRUE(Parked(first->node()));
  FX* again = fx->PlayNow();
  ASSERT_EQ(again, first);  // the same copy, reused
  // Read before another frame runs: the countdown has to be back at 0.5 as soon as the copy is
  // taken, not where the first use left it.
  EXPECT_EQ(again->GetComponent<DelayedDestroy>()->remainingDelay, 0.5f);
  Step(20);  // 0.33 s
  EXPECT_FALSE(Parked(again->node()));
  // After 20 frames 0.33 s of the 0.5 s have passed, and after 40 frames 0.67 s, so the copy parks
  // somewhere between the two checks.
  Step(20);
  EXPECT_TRUE(Parked(again->node()));
}

TEST_F(EffectsTest, PlayInstancePlacesTheCopy) {
  auto puff = MakeEffect(1.0f);
  const FX* fx = puff->Root()->GetComponent<FX>();
  // Nowhere given: unparented at the world origin, unrotated.
  FX* loose = fx->PlayInstance(nullptr, nullptr);
  EXPECT_EQ(loose->node().Parent(), &scene->Root());
  EXPECT_EQ(loose->transform().Position(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(loose->node().ActiveInHierarchy());

  Node* holder = MakeNode("Holder");
  Node* spot = MakeNode("Spot", holder);
  spot->transform.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler({0, 90, 0}));
  // With both nodes given, the first supplies position and rotation and the second becomes the
  // parent, so the copy is not placed under the spot.
  FX* placed = fx->PlayInstance(spot, holder);
  EXPECT_EQ(placed->node().Parent(), holder);
  EXPECT_NEAR(Vector3::Distance(placed->transform().Position(), {1, 2, 3}), 0.0f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(placed->transform().Rotation(), spot->transform.Rotation()), 0.0f, 1e-3f);

  EXPECT_EQ(FX::TryPlayInstance(nullptr, spot, holder), nullptr);
}

TEST_F(EffectsTest, ASpawnerOnAPooledObjectRenewsItsCopyWithEachUse) {
  // The long delay keeps the countdown out of this test: a coin gets parked here because its
  // holder is released.
  auto coin = MakeEffect(100.0f);
  auto holderRoot = Node::CreateDetached("Holder");
  holderRoot->AddComponent<PooledObject>();
  holderRoot->AddComponent<PrefabSpawner>()->prefab = coin->Root();
  auto holder = Template::FromTree(std::move(holderRoot), "Holder");
  PooledObject* holderPrefab = holder->Root()->GetComponent<PooledObject>();

  PooledObject* taken = PoolsManager::InstantiatePrefab(*holderPrefab, nullptr, {}, {0, 0, 0, 0}, true);
  auto* spawner = taken->GetComponent<PrefabSpawner>();
  Ref<Node> firstCopy = spawner->instance;
  ASSERT_TRUE(firstCopy);
  EXPECT_EQ(firstCopy->Parent(), &taken->node());

  // Releasing the holder also gives back the coin it spawned. The coin leaves the holder, so the
  // holder is parked without children and can spawn afresh at its next use.
  PoolsManager::ReleaseObject(&taken->node());
  EXPECT_EQ(spawner->instance.Get(), nullptr);
  EXPECT_TRUE(Parked(*firstCopy));
  EXPECT_EQ(taken->node().ChildCount(), 0u);

  PooledObject* again = PoolsManager::InstantiatePrefab(*holderPrefab, nullptr, {}, {0, 0, 0, 0}, true);
  ASSERT_EQ(again, taken);
  // The holder is the same object as before, so the spawner pointer from the first use is still
  // the right one to read.
  ASSERT_TRUE(spawner->instance);
  EXPECT_EQ(spawner->instance->Parent(), &taken->node());
  EXPECT_FALSE(Parked(*spawner->instance));
}

}  // namespace

namespace {

TEST_F(SceneFixture, APlainEffectTemplateIsCopiedActive) {
  RegisterToolkitTypes();
  Node* fxNode = MakeNode("FxTemplate");
  fxNode->SetActive(false);
  auto* fx = fxNode->AddComponent<Toolkit::FX>();
  Node* holder = MakeNode("Holder");
  // With no second node the copy goes under the first one. The template is inactive, yet its copy
  // has to come out active.
  Toolkit::FX* copy = fx->PlayInstance(holder, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, fx);
  EXPECT_TRUE(copy->node().ActiveSelf());
  EXPECT_EQ(copy->node().Parent(), holder);
}

}  // namespace
