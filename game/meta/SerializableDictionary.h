#pragma once
// A map that can be written into the saved record: in the stored form it is two parallel
// arrays, `keys` and `values`, keys[i] belonging to values[i]. Enumeration follows insertion
// order (entries are never removed), so a map written and read back keeps its order.
#include <cstddef>
#include <string>
#include <unordered_map>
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
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // Inserts `value` when the key is absent, otherwise replaces it.
  void Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }
  std::size_t Count() const { return entries_.size(); }
  const std::vector<std::pair<K, V>>& Entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    index_.clear();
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
  std::vector<std::pair<K, V>> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Toolkit
