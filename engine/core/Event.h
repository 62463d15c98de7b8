#pragma once
// Synchronous multicast event. Listeners run in subscription order.
// Changing the listener list during a dispatch is safe: listeners added then
// are first called by the next dispatch; listeners removed then are not called
// if they have not run yet.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Subscribe(Fn fn) { return Add(std::move(fn), nullptr); }
  // The listener is dropped once `owner` is destroyed, so it never runs on a dead object.
  ListenerId Subscribe(const Object* owner, Fn fn) { return Add(std::move(fn), owner); }

  void Unsubscribe(ListenerId id) {
    for (auto* list : {&listeners_, &pending_}) {
      for (auto& l : *list) {
        if (l.id == id) l.removed = true;
      }
    }
    Settle();
  }

  // Room for `more` listeners beyond those subscribed now, so that adding them in play allocates nothing.
  void Reserve(std::size_t more) {
    // The live list must not move while a listener of it runs.
    if (dispatchDepth_ > 0) {
      pending_.reserve(pending_.size() + more);
      return;
    }
    listeners_.reserve(listeners_.size() + more);
  }

  void UnsubscribeAll() {
    for (auto& l : listeners_) l.removed = true;
    pending_.clear();
    Settle();
  }

  void Invoke(Args... args) {
    ++dispatchDepth_;
    for (std::size_t i = 0, n = listeners_.size(); i < n; ++i) {
      Listener& l = listeners_[i];
      if (l.removed) continue;
      if (l.hasOwner && !Object::Resolve(l.ownerSlot, l.ownerGeneration)) {
        l.removed = true;
        continue;
      }
      l.fn(args...);
    }
    --dispatchDepth_;
    Settle();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto* list : {&listeners_, &pending_}) {
      for (const auto& l : *list) n += l.removed ? 0 : 1;
    }
    return n;
  }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    bool hasOwner;
    uint32_t ownerSlot;
    uint32_t ownerGeneration;
    bool removed;
  };

  ListenerId Add(Fn fn, const Object* owner) {
    ListenerId id = nextId_++;
    Listener l{id, std::move(fn), owner != nullptr, owner ? owner->RegistrySlot() : 0u,
               owner ? owner->RegistryGeneration() : 0u, false};
    // The live list must not move while a listener of it runs.
    (dispatchDepth_ > 0 ? pending_ : listeners_).push_back(std::move(l));
    return id;
  }

  void Settle() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    for (auto& l : pending_) {
      if (!l.removed) listeners_.push_back(std::move(l));
    }
    pending_.clear();
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> pending_;
  ListenerId nextId_ = 1;
  int dispatchDepth_ = 0;
};
