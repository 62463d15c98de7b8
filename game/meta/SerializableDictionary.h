#pragma once
// A map that can be written into the saved record: in the stored form it is two parallel
// arrays, `keys` and `values`, keys[i] belonging to values[i]. Enumeration follows insertion
// order (entries are never removed), so a map written and read back keeps its order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Toolkit {

template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
 public:
  // The stored form only; the map is the truth between a read and the next write.
  std::vector<K> keys;
  std::vector<V> values;

  // Null when absent. The pointer is valid until the next insertion.
  const V* Find(const K& key) const {
    const std::size_t slot = SlotOf(key);
    return slot == NONE ? nullptr : &entries_[static_cast<std::size_t>(slots_[slot])].second;
  }
  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  // Inserts `value` when the key is absent, otherwise replaces it.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    if (2 * (entries_.size() + 1) > slots_.size()) Rehash(std::max<std::size_t>(8, 2 * slots_.size()));
    slots_[FreeSlotFor(key)] = static_cast<int32_t>(entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  // Room for `count` entries in all, so that adding keys up to that allocates nothing, in
  // the map or in the stored lists written from it.
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    keys.reserve(count);
    values.reserve(count);
    std::size_t wanted = 8;
    while (wanted < 2 * count) wanted *= 2;
    if (wanted > slots_.size()) Rehash(wanted);
  }
  std::size_t Count() const { return entries_.size(); }
  const std::vector<std::pair<K, V>>& Entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), EMPTY);
  }

  // Called by the saved-record writer: the stored lists become the map's entries.
  // Assigned in place, so that the lists (and the keys' strings) keep their buffers.
  void OnBeforeSerialize() {
    keys.resize(entries_.size());
    values.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      keys[i] = entries_[i].first;
      values[i] = entries_[i].second;
    }
  }

  // Called by the saved-record reader once `keys` and `values` are read: rebuilds the map.
  // False with the reason when the lists differ in length or a key repeats; the map is
  // then left empty. The stored lists are left as read.
  bool OnAfterDeserialize(std::string& error) {
    Clear();
    if (keys.size() != values.size()) {
      error = "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
              " values after deserialization. Make sure that both key and value types are serializable.";
      return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (Contains(keys[i])) {
        error = "keys[" + std::to_string(i) + "] repeats an earlier key after deserialization";
        Clear();
        return false;
      }
      Set(keys[i], values[i]);
    }
    return true;
  }

  template <class A>
  void Serialize(A& a) {
    a.Field("keys", keys).Field("values", values);
  }

 private:
  static constexpr int32_t EMPTY = -1;
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

  // Open addressing over entries_: a power-of-two table at most half full, probed in turn,
  // so that inserting a key allocates nothing once room is reserved.
  std::size_t SlotOf(const K& key) const {
    if (slots_.empty()) return NONE;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Hash{}(key) & mask;; s = (s + 1) & mask) {
      if (slots_[s] == EMPTY) return NONE;
      if (entries_[static_cast<std::size_t>(slots_[s])].first == key) return s;
    }
  }
  std::size_t FreeSlotFor(const K& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Hash{}(key) & mask;
    while (slots_[s] != EMPTY) s = (s + 1) & mask;
    return s;
  }
  void Rehash(std::size_t size) {
    slots_.assign(size, EMPTY);
    for (std::size_t i = 0; i < entries_.size(); ++i) slots_[FreeSlotFor(entries_[i].first)] = static_cast<int32_t>(i);
  }

  std::vector<std::pair<K, V>> entries_;
  std::vector<int32_t> slots_;  // index into entries_, or EMPTY
};

}  // namespace Toolkit
