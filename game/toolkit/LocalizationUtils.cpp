/*
 * Looks keys up in a locale, either as a displayable copy with markers for failures or as a
 * pointer that is null on failure.
 */
#include "game/toolkit/LocalizationUtils.h"

#include "game/toolkit/LocaleDef.h"

namespace Toolkit {

std::string LocalizationUtils::Localize(const LocaleDef* locale, const std::string& key) {
  // Checked before the locale, so an empty key never shows the noLocale marker.
  if (key.empty()) return empty;
  if (!locale) return noLocale;
  auto it = locale->keys.find(key);
  return it == locale->keys.end() ? "#" + key + "#" : it->second;
}

const std::string* LocalizationUtils::Find(const LocaleDef* locale, const std::string& key) {
  if (key.empty() || !locale) return nullptr;
  auto it = locale->keys.find(key);
  return it == locale->keys.end() ? nullptr : &it->second;
}

std::string LocalizationUtils::LowerInvariant(std::string key) {
  for (char& c : key) {
    // Only A to Z change; the bytes of accented UTF-8 letters pass through untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace Toolkit
