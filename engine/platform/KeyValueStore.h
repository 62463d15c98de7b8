#pragma once
// A small persistent store of named ints, floats and strings, kept as one JSON file in
// the data folder and rewritten (atomically) at every change. Reading a key of another
// kind answers the default. Main thread.
//
// A file that does not parse is moved aside to "<file>.corrupt" and the store starts
// empty; a file that exists but cannot be read is left alone and changes stay in
// memory until it can be, so nothing on disk is ever lost.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class Storage;

class KeyValueStore {
 public:
  // `storage` must outlive the store.
  explicit KeyValueStore(Storage& storage, std::string fileName = "prefs.json");

  bool HasKey(std::string_view key);
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  // Forgets every key and writes the empty store (the testers' reset).
  void DeleteAll();
  // False when the last write failed; the failure was logged.
  bool LastWriteOk() const { return lastWriteOk_; }
  const std::string& FileName() const { return fileName_; }

 private:
  struct Value {
    enum Kind : uint8_t { INT, FLOAT, STRING } kind = INT;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };
  void EnsureLoaded();
  void Save();

  Storage& storage_;
  std::string fileName_;
  std::map<std::string, Value, std::less<>> values_;
  std::string loadedFrom_;
  bool loaded_ = false;
  bool lastWriteOk_ = true;
};
