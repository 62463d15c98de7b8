#pragma once
// First in, first out over one vector: taking from the front moves a start index, and the
// taken slots are reclaimed once they outnumber the rest, so a queue that cycles through
// the same copies keeps its buffer (a deque allocates a block every few dozen pushes).
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace Toolkit {

template <class T>
class ParkedQueue {
 public:
  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }
  T& front() { return items_[head_]; }
  T& operator[](std::size_t i) { return items_[head_ + i]; }
  const T& operator[](std::size_t i) const { return items_[head_ + i]; }
  auto begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  auto end() const { return items_.end(); }

  // Room for `n` parked at once, wherever the start index stands.
  void reserve(std::size_t n) { items_.reserve(2 * n); }

  template <class... Args>
  void emplace_back(Args&&... args) {
    if (head_ > 0 && head_ >= size()) {
      std::move(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), items_.begin());
      items_.resize(size());
      head_ = 0;
    }
    items_.emplace_back(std::forward<Args>(args)...);
  }
  void pop_front() {
    items_[head_] = T{};
    if (++head_ == items_.size()) clear();
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace Toolkit
