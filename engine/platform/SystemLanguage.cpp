/*
 * Maps locale strings to SystemLanguage values and those values back to names. A locale is cut
 * before its charset, lowered and split at its first separator; Chinese is then decided by script
 * or region, and other languages by a search of CODES. Names come from the EnumTraits entries in
 * the header, so the two directions use separate tables.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Several codes may share one language, as "no", "nb" and "nn" do, so this table cannot be read
// backwards for a name.
struct Code {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639 codes, with the old ones some systems still report (iw, in) and the
// Serbo-Croatian family folded into one.
constexpr Code CODES[] = {
    {"af", SystemLanguage::AFRIKAANS},  {"ar", SystemLanguage::ARABIC},      {"eu", SystemLanguage::BASQUE},
    {"be", SystemLanguage::BELARUSIAN}, {"bg", SystemLanguage::BULGARIAN},   {"ca", SystemLanguage::CATALAN},
    {"zh", SystemLanguage::CHINESE},    {"cs", SystemLanguage::CZECH},       {"da", SystemLanguage::DANISH},
    {"nl", SystemLanguage::DUTCH},      {"en", SystemLanguage::ENGLISH},     {"et", SystemLanguage::ESTONIAN},
    {"fo", SystemLanguage::FAROESE},    {"fi", SystemLanguage::FINNISH},     {"fr", SystemLanguage::FRENCH},
    {"de", SystemLanguage::GERMAN},     {"el", SystemLanguage::GREEK},       {"he", SystemLanguage::HEBREW},
    {"iw", SystemLanguage::HEBREW},     {"hi", SystemLanguage::HINDI},       {"hu", SystemLanguage::HUNGARIAN},
    {"is", SystemLanguage::ICELANDIC},  {"id", SystemLanguage::INDONESIAN},  {"in", SystemLanguage::INDONESIAN},
    {"it", SystemLanguage::ITALIAN},    {"ja", SystemLanguage::JAPANESE},    {"ko", SystemLanguage::KOREAN},
    {"lv", SystemLanguage::LATVIAN},    {"lt", SystemLanguage::LITHUANIAN},  {"no", SystemLanguage::NORWEGIAN},
    {"nb", SystemLanguage::NORWEGIAN},  {"nn", SystemLanguage::NORWEGIAN},   {"pl", SystemLanguage::POLISH},
    {"pt", SystemLanguage::PORTUGUESE}, {"ro", SystemLanguage::ROMANIAN},    {"ru", SystemLanguage::RUSSIAN},
    {"sh", SystemLanguage::SERBO_CROATIAN}, {"sr", SystemLanguage::SERBO_CROATIAN}, {"hr", SystemLanguage::SERBO_CROATIAN},
    {"bs", SystemLanguage::SERBO_CROATIAN}, {"sk", SystemLanguage::SLOVAK},  {"sl", SystemLanguage::SLOVENIAN},
    {"es", SystemLanguage::SPANISH},    {"sv", SystemLanguage::SWEDISH},     {"th", SystemLanguage::THAI},
    {"tr", SystemLanguage::TURKISH},    {"uk", SystemLanguage::UKRAINIAN},   {"vi", SystemLanguage::VIETNAMESE},
};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& [value, name] : EnumTraits<SystemLanguage>::entries) {
    if (value == language) return name;
  }
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "ll_CC.charset@modifier" or "ll-Script-CC": keep what comes before the charset.
  std::string s(locale.substr(0, locale.find_first_of(".@")));
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(s.begin(), s.end(), '-', '_');
  // "C.UTF-8" arrives here as "c", since the charset is already gone.
  if (s.empty() || s == "c" || s == "posix") return SystemLanguage::UNKNOWN;
  // "pt-BR" is now "pt_br", giving language "pt" and rest "br". Without an underscore, find gives
  // npos and substr keeps the whole string.
  std::string_view language = std::string_view(s).substr(0, s.find('_'));
  // The size test matters for a bare "de": substr(3) on two characters would throw.
  std::string_view rest = s.size() > language.size() ? std::string_view(s).substr(language.size() + 1) : "";

  if (language == "zh") {
    // Traditional script in Taiwan, Hong Kong and Macau, or when the tag says so.
    if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo") {
      return SystemLanguage::CHINESE_TRADITIONAL;
    }
    if (rest.starts_with("hans") || rest == "cn" || rest == "sg") return SystemLanguage::CHINESE_SIMPLIFIED;
    // A bare "zh", or a region not tested above, leaves the script open.
    return SystemLanguage::CHINESE;
  }
  for (const Code& c : CODES) {
    if (c.code == language) return c.language;
  }
  return SystemLanguage::UNKNOWN;
}
