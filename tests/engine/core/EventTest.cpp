/*
 * Checks that an event calls its listeners in the order they subscribed and copes with listeners
 * that change the list while it is being called. Removal takes effect at once, addition from the
 * next Invoke. A listener tied to a node goes away with that node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "tests/support/SceneFixture.h"

namespace {

TEST(EventTest, ListenersRunInSubscriptionOrderAndChangesDuringDispatchAreSafe) {
  Event<int> e;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference; the id is filled in before
  // Invoke runs.
  ListenerId second = 0;
  e.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    e.Unsubscribe(second);  // not yet run: skipped this time
    e.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ListenerId self = 0;
  self = e.Subscribe([&](int v) {
    calls.push_back("c" + std::to_string(v));
    e.Unsubscribe(self);  // removing itself while running
  });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
  calls.clear();
  // The first listener subscribes another "late" on this call too, but just the one from the first
  // call runs now.
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, ReservedRoomKeepsOrderThroughRemovalsAndIsSafeDuringDispatch) {
  Event<> e;
  std::string calls;
  e.Reserve(3);
  e.Subscribe([&] { calls += 'a'; });
  const ListenerId b = e.Subscribe([&] { calls += 'b'; });
  e.Subscribe([&] {
    calls += 'c';
    e.Reserve(64);  // from inside a dispatch: the running list stays where it is
    e.Subscribe([&] { calls += 'l'; });
  });
  e.Subscribe([&] { calls += 'd'; });  // beyond the room made
  e.Unsubscribe(b);
  e.Subscribe([&] { calls += 'e'; });
  e.Invoke();
  EXPECT_EQ(calls, "acde");
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, "acdel");
}

using EventOwnerTest = SceneFixture;

TEST_F(EventOwnerTest, ListenerOwnedByADestroyedObjectIsDropped) {
  Event<> e;
  int calls = 0;
  Node* owner = MakeNode("Owner");
  e.Subscribe(owner, [&] { ++calls; });
  e.Invoke();
  // No Unsubscribe is made; the owner's destruction is enough to drop the listener.
  scene->DestroyImmediate(*owner);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.ListenerCount(), 0u);
}

}  // namespace
