/*
 * Reads a JSON object of settings once at construction and again on Reload, then answers typed
 * lookups from memory. The getters go through Member, which checks presence and kind, so a bad
 * entry costs only its own default. While valid_ is false, every lookup gives the default.
 */
#include "engine/platform/SettingsFile.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

SettingsFile::SettingsFile(Storage& storage, std::string fileName, std::string owner)
    : storage_(storage), fileName_(std::move(fileName)), owner_(std::move(owner)) {
  Reload();
}

// A missing file is a normal case and returns true with exists_ false; an unreadable or malformed
// one returns false.
bool SettingsFile::Reload() {
  exists_ = valid_ = false;
  std::string text;
  IoResult r = storage_.ReadText(fileName_, text);
  if (r.status == IoStatus::NOT_FOUND) return true;
  if (!r.Ok()) {
    Log::Error("{}: cannot read settings: {}; using defaults", owner_, r.error);
    return false;
  }
  exists_ = true;
  std::string error;
  JsonDocument doc;
  if (!doc.Parse(text, error) || !doc.Root().IsObject()) {
    Log::Error("{}: {}: {}; using defaults", owner_, storage_.FullPath(fileName_),
               error.empty() ? std::string("expected a JSON object") : error);
    return false;
  }
  // Replaced only on success. After a failed reload the earlier document may remain here, but
  // valid_ hides it.
  doc_ = std::move(doc);
  valid_ = true;
  return true;
}

// An absent key gives an invalid view silently; a wrong kind also logs a warning. The member
// pointer selects the check, and kind is only its wording for the log.
JsonView SettingsFile::Member(std::string_view key, bool (JsonView::*isKind)() const, std::string_view kind) const {
  if (!valid_) return {};
  JsonView v = doc_.Root().Find(key);
  if (!v.Valid()) return {};
  if (!(v.*isKind)()) {
    Log::Warning("{}: {}: \"{}\" should be {}, got {}; using the default", owner_, storage_.FullPath(fileName_), key,
                 kind, v.KindName());
    return {};
  }
  return v;
}

bool SettingsFile::GetBool(std::string_view key, bool defaultValue) const {
  JsonView v = Member(key, &JsonView::IsBool, "a boolean");
  return v.Valid() ? v.AsBool() : defaultValue;
}

float SettingsFile::GetFloat(std::string_view key, float defaultValue) const {
  JsonView v = Member(key, &JsonView::IsNumber, "a number");
  if (!v.Valid()) return defaultValue;
  // Checked as a double before narrowing: 1e39 is a valid JSON number but does not fit a float.
  if (std::abs(v.AsDouble()) > static_cast<double>(std::numeric_limits<float>::max())) {
    Log::Warning("{}: {}: \"{}\" is beyond the range of a float, got {}; using the default", owner_,
                 storage_.FullPath(fileName_), key, v.Dump());
    return defaultValue;
  }
  return static_cast<float>(v.AsDouble());
}

std::string SettingsFile::GetString(std::string_view key, std::string_view defaultValue) const {
  JsonView v = Member(key, &JsonView::IsString, "a string");
  return v.Valid() ? v.AsString() : std::string(defaultValue);
}
