/*
 * Checks that the first component of a type to wake becomes its shared instance, that a second one
 * logs a warning without replacing it, and that destroying the registered one empties the slot for
 * a successor.
 */
#include <gtest/gtest.h>

#include "game/toolkit/UniqueInstance.h"
#include "tests/support/SceneFixture.h"

namespace Toolkit {
class TestManager : public UniqueInstance<TestManager> {
 public:
  int setups = 0;

 protected:
  // Runs as soon as the component is added to an active node, so the tests need no frame.
  void AwakeInstance() override { ++setups; }
};
}  // namespace Toolkit

namespace {

using Toolkit::TestManager;
using UniqueInstanceTest = SceneFixture;

TEST_F(UniqueInstanceTest, FirstCreatedRegistersSecondWarnsAndStillSetsUp) {
  auto* first = MakeNode("A")->AddComponent<TestManager>();
  auto* second = MakeNode("B")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(second->setups, 1);
  EXPECT_TRUE(log.Contains("[warning] There is more than one instance of type Toolkit::TestManager"));
}

TEST_F(UniqueInstanceTest, DestroyedInstanceFreesTheSlot) {
  Node* a = MakeNode("A");
  a->AddComponent<TestManager>();
  // Removed at once, so the slot must be empty before the next one wakes; otherwise that one would
  // log the warning.
  scene->DestroyImmediate(*a);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  auto* next = MakeNode("B")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), next);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
