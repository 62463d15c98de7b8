#pragma once
// Where the behaviours of a node register the operations that clip events call. The
// animator of the node delivers each event to every live handler of its name, in the
// order they were registered, whether their behaviour is enabled or not:
//
//   void Awake() override {
//     AnimationEventReceiver::Register(*this, "AttackDone",
//                                      [this](const AnimationEvent& e) { AttackDone(e.stringParameter); });
//   }
//
// A handler may change parameters, play states, deactivate or destroy (deferred) nodes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class AnimationEventReceiver final : public Component {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;

  // Adds the receiver to the owner's node when it has none. A handler lives as long as its owner.
  static void Register(Behaviour& owner, std::string_view functionName, Handler handler);
  static void Unregister(Behaviour& owner, std::string_view functionName);

  // Runs the handlers of e.functionName; answers how many ran.
  int Deliver(const AnimationEvent& e);
  bool Handles(std::string_view functionName) const;

 private:
  struct Entry {
    int hash;
    std::string name;
    Ref<Behaviour> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};
