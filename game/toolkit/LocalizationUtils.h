#pragma once
// Text lookup with visible markers instead of failures.
#include <string>

namespace Toolkit {

class LocaleDef;

class LocalizationUtils {
 public:
  static inline const std::string noLocale = "#####";
  static inline const std::string empty = "";

  // "" for an empty or absent key; "#####" without a locale; "#key#" when the locale lacks it.
  static std::string Localize(const LocaleDef* locale, const std::string& key);
  // The locale's own text for a non-empty key it has, without a copy; null otherwise.
  static const std::string* Find(const LocaleDef* locale, const std::string& key);
  // `key` with its ASCII capitals lowered: a key made from an id reads the same on every
  // device, whatever its language.
  static std::string LowerInvariant(std::string key);
};

}  // namespace Toolkit
