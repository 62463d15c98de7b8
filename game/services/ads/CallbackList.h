#pragma once
// A list of argument-less callbacks whose subscribe and unsubscribe may run on any thread:
// each change builds a new list and swaps it in with compare-and-swap, retried until it
// lands. Invoke calls the list as it stood when the call began.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Toolkit {

class CallbackList {
 public:
  using Fn = std::function<void()>;
  using Id = uint64_t;

  // Any thread. Answers the id to unsubscribe with; an empty fn is not kept and answers 0.
  Id Subscribe(Fn fn);
  // Any thread. An unknown id does nothing.
  void Unsubscribe(Id id);
  bool HasSubscribers() const;
  std::size_t Count() const;
  // Main thread.
  void Invoke() const;
  // Drops every subscriber (tests, shutdown).
  void Clear();

 private:
  struct Entry {
    Id id;
    Fn fn;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Replace(Change change);

  std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
  std::atomic<Id> nextId_{1};
};

}  // namespace Toolkit
