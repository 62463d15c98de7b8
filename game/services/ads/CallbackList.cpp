#include "game/services/ads/CallbackList.h"

namespace Toolkit {

template <class Change>
void CallbackList::Replace(Change change) {
  std::shared_ptr<const List> current = list_.load();
  for (;;) {
    auto next = std::make_shared<List>(*current);
    change(*next);
    // On failure `current` is reloaded with the list another thread put in place.
    if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
  }
}

CallbackList::Id CallbackList::Subscribe(Fn fn) {
  if (!fn) return 0;
  const Id id = nextId_.fetch_add(1);
  Replace([&](List& l) { l.push_back({id, fn}); });
  return id;
}

void CallbackList::Unsubscribe(Id id) {
  Replace([id](List& l) { std::erase_if(l, [id](const Entry& e) { return e.id == id; }); });
}

bool CallbackList::HasSubscribers() const { return !list_.load()->empty(); }

std::size_t CallbackList::Count() const { return list_.load()->size(); }

void CallbackList::Invoke() const {
  // The snapshot stays alive while its callbacks run, even if one of them unsubscribes.
  const std::shared_ptr<const List> snapshot = list_.load();
  for (const Entry& e : *snapshot) e.fn();
}

void CallbackList::Clear() { list_.store(std::make_shared<const List>()); }

}  // namespace Toolkit
