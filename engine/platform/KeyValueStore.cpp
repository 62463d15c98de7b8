/*
 * Mirrors one JSON file in a map. Each key operation first goes through EnsureLoaded, and each
 * change then goes through Save, which writes the whole map again. The two share loaded_: Save
 * refuses to write while it is false, so a file that could not be read or set aside is not
 * overwritten. In values_ a key holds one value of one kind, and the kind decides which section of
 * the file it is written to.
 */
#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/platform/Storage.h"

using nlohmann::json;

KeyValueStore::KeyValueStore(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {}

void KeyValueStore::EnsureLoaded() {
  // A store over a storage that follows the data folder starts afresh when the folder changes.
  std::string path = storage_.FullPath(fileName_);
  if (path != loadedFrom_) {
    loadedFrom_ = std::move(path);
    loaded_ = false;
    values_.clear();
  }
  if (loaded_) return;
  std::string text;
  IoResult r = storage_.ReadText(fileName_, text);
  // A missing file counts as loaded and empty. Treated as a read failure, it would leave loaded_
  // false and Save could never create the file.
  if (r.status == IoStatus::NOT_FOUND) {
    loaded_ = true;
    return;
  }
  if (!r.Ok()) {
    // Not loaded_: changes stay in memory and the next access tries again.
    Log::Error("Key-value store: cannot read {}; changes are kept in memory until it can be read", r.error);
    return;
  }
  // Set as soon as the text has been read; a bad document takes it back below only when it cannot
  // be moved aside.
  loaded_ = true;
  JsonDocument doc;
  std::string parseError;
  const bool valid = doc.Parse(text, parseError) && doc.Root().IsObject();
  if (valid) {
    JsonView root = doc.Root();
    for (const std::string& kind : root.Keys()) {
      JsonView table = root.Find(kind);
      if (!table.IsObject()) continue;
      for (const std::string& key : table.Keys()) {
        JsonView v = table.Find(key);
        Value value;
        // Numbers must fit the target type before the cast: 3000000000 under "ints" exceeds the
        // int maximum of 2147483647 and is skipped, as is 1e39 under "floats", where the limit is
        // about 3.4e38.
        const std::optional<int64_t> whole = v.ToInt64();
        if (kind == "ints" && whole && *whole >= std::numeric_limits<int>::min() &&
            *whole <= std::numeric_limits<int>::max()) {
          value.kind = Value::INT;
          value.intValue = static_cast<int>(*whole);
        } else if (kind == "floats" && v.IsNumber() &&
                   std::abs(v.AsDouble()) <= static_cast<double>(std::numeric_limits<float>::max())) {
          value.kind = Value::FLOAT;
          value.floatValue = static_cast<float>(v.AsDouble());
        } else if (kind == "strings" && v.IsString()) {
          value.kind = Value::STRING;
          value.stringValue = v.AsString();
        } else {
          continue;  // unknown sections, wrong kinds and numbers out of range are ignored, as in any lenient reader
        }
        // One map serves all sections, so a key present in two of them ends with the value visited
        // last.
        values_.insert_or_assign(key, std::move(value));
      }
    }
  }
  if (!valid) {
    const std::string aside = fileName_ + ".corrupt";
    // Moving the file frees its name, so the next Save writes a new file and leaves the bad text
    // under the other name.
    IoResult moved = storage_.Move(fileName_, aside);
    Log::Error("Key-value store: {} is not a JSON object; {}", storage_.FullPath(fileName_),
               moved.Ok() ? "kept as " + aside + ", starting empty" : "could not move it aside: " + moved.error);
    if (!moved.Ok()) loaded_ = false;  // never overwrite what could not be kept
  }
}

void KeyValueStore::Save() {
  // Comes before the loaded_ check so that a refused write stays silent here; the change itself
  // remains in values_.
  if (!storage_.WriteRefusal().empty()) {
    lastWriteOk_ = false;  // said once, when the folder was found in use
    return;
  }
  if (!loaded_) {
    lastWriteOk_ = false;
    Log::Error("Key-value store: not saved, {} could not be read first", storage_.FullPath(fileName_));
    return;
  }
  // The sections are created even when empty, so a cleared store is written as
  // {"floats":{},"ints":{},"strings":{}}.
  json doc = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
  for (const auto& [key, v] : values_) {
    switch (v.kind) {
      case Value::INT: doc["ints"][key] = v.intValue; break;
      case Value::FLOAT: doc["floats"][key] = v.floatValue; break;
      case Value::STRING: doc["strings"][key] = v.stringValue; break;
    }
  }
  // Ill-formed UTF-8 in a string becomes U+FFFD rather than an exception.
  IoResult r = storage_.WriteText(fileName_, doc.dump(-1, ' ', false, json::error_handler_t::replace));
  lastWriteOk_ = r.Written();
  if (!r.Written()) Log::Error("Key-value store: cannot save: {}", r.error);
  if (r.status == IoStatus::UNSYNCED) Log::Warning("Key-value store: saved, but its durability is in doubt: {}", r.error);
}

// True for a value of any kind, so a key set with SetString exists here while GetInt still answers
// its default.
bool KeyValueStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::INT ? it->second.intValue : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::FLOAT ? it->second.floatValue : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::STRING ? it->second.stringValue : std::string(defaultValue);
}

// Replaces whatever the key held, even of another kind: after SetString("a", "x"), SetInt("a", 1)
// moves "a" from "strings" to "ints" in the file.
void KeyValueStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  Value v;
  v.kind = Value::INT;
  v.intValue = value;
  values_.insert_or_assign(std::string(key), std::move(v));
  Save();
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  EnsureLoaded();
  Value v;
  v.kind = Value::FLOAT;
  v.floatValue = value;
  values_.insert_or_assign(std::string(key), std::move(v));
  Save();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  Value v;
  v.kind = Value::STRING;
  v.stringValue = std::string(value);
  values_.insert_or_assign(std::string(key), std::move(v));
  Save();
}

// Deleting an absent key writes nothing and leaves lastWriteOk_ as it was.
void KeyValueStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    Save();
  }
}

// Loading comes first although the values are dropped: Save needs loaded_ to be true, and a
// malformed file is moved aside before the empty store replaces it.
void KeyValueStore::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  Save();
}
