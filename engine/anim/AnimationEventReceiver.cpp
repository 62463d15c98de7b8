/*
 * Keeps the handlers of a node in one list and runs those whose name matches an event. Register
 * creates the component on first use and appends, which gives the delivery order. Entries whose
 * owner has died are skipped and swept out by the next Deliver that meets them.
 */
#include "engine/anim/AnimationEventReceiver.h"

#include <algorithm>

#include "engine/anim/AnimHash.h"
#include "engine/core/Node.h"

void AnimationEventReceiver::Register(Behaviour& owner, std::string_view functionName, Handler handler) {
  auto* receiver = owner.node().GetComponent<AnimationEventReceiver>();
  if (!receiver) receiver = owner.node().AddComponent<AnimationEventReceiver>();
  receiver->entries_.push_back({AnimHash(functionName), std::string(functionName), &owner, std::move(handler)});
}

void AnimationEventReceiver::Unregister(Behaviour& owner, std::string_view functionName) {
  auto* receiver = owner.node().GetComponent<AnimationEventReceiver>();
  if (!receiver) return;
  // Removes every handler this owner registered under the name; those of other behaviours stay.
  std::erase_if(receiver->entries_, [&](const Entry& e) { return e.owner == &owner && e.name == functionName; });
}

int AnimationEventReceiver::Deliver(const AnimationEvent& e) {
  const int hash = AnimHash(e.functionName);
  int ran = 0;
  bool dead = false;
  // By index: a handler may register more handlers while we walk.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The integer test rejects most entries cheaply; the name comparison settles two names that
    // share a hash.
    if (entries_[i].hash != hash || entries_[i].name != e.functionName) continue;
    if (!entries_[i].owner) {
      dead = true;
      continue;
    }
    Handler fn = entries_[i].handler;  // the entry may move if the handler registers another
    fn(e);
    ++ran;
  }
  // Swept after the walk, since erasing inside it would shift the indices still to be visited.
  if (dead) std::erase_if(entries_, [](const Entry& x) { return !x.owner; });
  return ran;
}

bool AnimationEventReceiver::Handles(std::string_view functionName) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner && e.name == functionName; });
}
