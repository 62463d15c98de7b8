#pragma once
// Slots of T addressed by index, for registries whose users hold indices rather than
// pointers (objects, physics records, navigation agents). Released slots are reused last
// released first, so a run that frees and makes things in the same order gets the same
// indices every time.
//
// Slots never move between indices, but growing the pool may move them in memory: hold
// indices across an Acquire, not references. Allocates only when it grows; releasing never does.
#include <cassert>
#include <cstddef>
#include <vector>

template <class T, class Index = int>
class IndexPool {
 public:
  // The last released slot, or a new value-initialised one at the end. A reused slot keeps
  // what its last user left in it (a generation counter, say): the caller resets the rest.
  Index Acquire() {
    if (!free_.empty()) {
      const Index index = free_.back();
      free_.pop_back();
      return index;
    }
    slots_.emplace_back();
    // Room to release every slot there is, made as the pool grows: a release never allocates.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
    return static_cast<Index>(slots_.size() - 1);
  }

  // [Limit: an acquired index, released once] The next Acquire hands it out again.
  void Release(Index index) {
    assert(static_cast<std::size_t>(index) < slots_.size() && "IndexPool::Release of an index it never gave out");
    free_.push_back(index);
  }

  T& operator[](Index index) { return slots_[static_cast<std::size_t>(index)]; }
  const T& operator[](Index index) const { return slots_[static_cast<std::size_t>(index)]; }

  // Every slot made so far, acquired or released: indices run from 0 to Size() - 1.
  std::size_t Size() const { return slots_.size(); }
  std::size_t LiveCount() const { return slots_.size() - free_.size(); }
  T* Data() { return slots_.data(); }
  const T* Data() const { return slots_.data(); }

  // Walks every slot, released ones included; their content is whatever was left there.
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::vector<T> slots_;
  std::vector<Index> free_;
};
