#pragma once
// A small optional JSON object in the data folder that tunes a desktop stand-in
// ("publisher_sdk.json", "device.json"). Missing file or member: the default. A file
// that does not parse, or a member of the wrong kind, is reported and the default used;
// the file itself is never touched.
#include <string>
#include <string_view>

#include "engine/data/Json.h"

class Storage;

class SettingsFile {
 public:
  // `owner` prefixes the log lines ("Publisher SDK").
  SettingsFile(Storage& storage, std::string fileName, std::string owner);

  // Reads the file again; false when it exists and is broken.
  bool Reload();
  bool Exists() const { return exists_; }
  bool GetBool(std::string_view key, bool defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

 private:
  JsonView Member(std::string_view key, bool (JsonView::*isKind)() const, std::string_view kind) const;

  Storage& storage_;
  std::string fileName_;
  std::string owner_;
  JsonDocument doc_;
  bool exists_ = false;
  bool valid_ = false;
};
