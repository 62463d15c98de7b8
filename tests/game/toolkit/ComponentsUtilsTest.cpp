/*
 * Checks the lookups that fill a component reference. A reference that already holds a live
 * component is accepted as it is, and an empty one is searched for on the node itself, below it or
 * above it. The tests build small trees and read both the returned bool and the reference.
 */
#include <gtest/gtest.h>

#include "game/toolkit/ComponentsUtils.h"
#include "tests/support/SceneFixture.h"

namespace {

class Part : public Behaviour {};

using Toolkit::ComponentsUtils;
using ComponentsUtilsTest = SceneFixture;

TEST_F(ComponentsUtilsTest, FilledReferenceAnswersYesWithoutSearching) {
  Node* holder = MakeNode("Holder");
  Node* other = MakeNode("Other");
  Ref<Part> cached(other->AddComponent<Part>());
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*holder, cached));
  EXPECT_EQ(cached->node().Name(), "Other") << "kept, though the holder has no Part";

  Ref<Part> empty;
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(*holder, empty));
  EXPECT_FALSE(empty);
}

TEST_F(ComponentsUtilsTest, SearchesDescendantsAndAncestors) {
  Node* root = MakeNode("Root");
  Node* child = MakeNode("Child", root);
  // The child is inactive, so the downward search has to look into inactive nodes as well.
  child->SetActive(false);
  auto* deep = child->AddComponent<Part>();
  Ref<Part> down;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*root, down));
  EXPECT_EQ(down.Get(), deep);
  auto* top = root->AddComponent<Part>();
  Ref<Part> up;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*child, up));
  EXPECT_EQ(up.Get(), deep) << "the node itself comes first";
  // The reference still names this component, so the next call must see it as empty and search
  // again, past the child and up to the root.
  scene->DestroyImmediate(*deep);
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*child, up));
  EXPECT_EQ(up.Get(), top) << "a destroyed component no longer fills the reference";
}

}  // namespace
