/*
 * Checks that a Ref reads as empty once its target is destroyed, whether a node goes at once with
 * its components or a component alone goes through Destroy and a frame step.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

class Marker : public Behaviour {};

using RefTest = SceneFixture;

TEST_F(RefTest, ReadsAsNoneOnceTheTargetIsDestroyed) {
  Node* n = MakeNode("N");
  Ref<Node> nodeRef(n);
  Ref<Marker> compRef(n->AddComponent<Marker>());
  // The wider Ref is made from another Ref, not from the pointer, and must go empty along with it.
  Ref<Behaviour> baseRef = compRef;
  EXPECT_EQ(nodeRef.Get(), n);
  EXPECT_TRUE(baseRef);
  scene->DestroyImmediate(*n);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(RefTest, AReusedSlotDoesNotRevive) {
  Node* a = MakeNode("A");
  Ref<Node> stale(a);
  scene->DestroyImmediate(*a);
  // The next object may take the same registry slot; its generation differs.
  Node* b = MakeNode("B");
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<Node>(b).Get(), b);
}

TEST_F(RefTest, DestroyingAComponentLeavesItsNode) {
  Node* n = MakeNode("N");
  Ref<Marker> m(n->AddComponent<Marker>());
  Destroy(m.Get());
  Step(1);
  EXPECT_FALSE(m);
  EXPECT_EQ(n->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(n->Components().size(), 0u);
}

}  // namespace
