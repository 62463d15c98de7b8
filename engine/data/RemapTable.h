#pragma once
// Old object -> its copy, filled while a tree is copied and used to point the copy's
// references at the copy's own nodes and components.
#include <unordered_map>

class Object;

class RemapTable {
 public:
  void Add(const Object* from, Object* to) { map_[from] = to; }
  // The copy of `from`, or null when `from` lies outside the copied tree.
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  void Clear() { map_.clear(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};
