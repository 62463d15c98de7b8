/*
 * Defines the language numbers and the names that go with them. SystemLanguageName reads the
 * EnumTraits table below, while SystemLanguageFromLocale yields the enum values directly, so a new
 * language needs an enumerator and a table entry here, and a code in the source file before a
 * locale can select it.
 */
#pragma once
// Languages a device can report, for choosing a locale. UNKNOWN (43) means the device
// did not report one. Designer data names them ("French") or gives the number.
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldTraits.h"

// The numbers are written out because data may hold them: renumbering a language would change what
// existing data means.
enum class SystemLanguage : int {
  AFRIKAANS = 0,
  ARABIC = 1,
  BASQUE = 2,
  BELARUSIAN = 3,
  BULGARIAN = 4,
  CATALAN = 5,
  // Chinese whose script is undecided, as from a bare "zh"; the two values after it are chosen by
  // script or region.
  CHINESE = 6,
  CHINESE_SIMPLIFIED = 7,
  CHINESE_TRADITIONAL = 8,
  CZECH = 9,
  DANISH = 10,
  DUTCH = 11,
  ENGLISH = 12,
  ESTONIAN = 13,
  FAROESE = 14,
  FINNISH = 15,
  FRENCH = 16,
  GERMAN = 17,
  GREEK = 18,
  HEBREW = 19,
  HINDI = 20,
  HUNGARIAN = 21,
  ICELANDIC = 22,
  INDONESIAN = 23,
  ITALIAN = 24,
  JAPANESE = 25,
  KOREAN = 26,
  LATVIAN = 27,
  LITHUANIAN = 28,
  // Covers the codes "no", "nb" and "nn".
  NORWEGIAN = 29,
  POLISH = 30,
  PORTUGUESE = 31,
  ROMANIAN = 32,
  RUSSIAN = 33,
  // Covers four codes: "sh", "sr", "hr" and "bs".
  SERBO_CROATIAN = 34,
  SLOVAK = 35,
  SLOVENIAN = 36,
  SPANISH = 37,
  SWEDISH = 38,
  THAI = 39,
  TURKISH = 40,
  UKRAINIAN = 41,
  VIETNAMESE = 42,
  // Not zero, so a value-initialised SystemLanguage reads as AFRIKAANS; code that wants "not
  // reported" has to set UNKNOWN explicitly.
  UNKNOWN = 43,
};

template <>
struct EnumTraits<SystemLanguage> {
  // The size is 44 for the values 0 to 43. Raise it with each new entry: one initialiser too many
  // does not compile, while a size too large compiles and fills the rest with AFRIKAANS and an
  // empty name.
  static constexpr std::array<std::pair<SystemLanguage, std::string_view>, 44> entries{{
      {SystemLanguage::AFRIKAANS, "Afrikaans"},
      {SystemLanguage::ARABIC, "Arabic"},
      {SystemLanguage::BASQUE, "Basque"},
      {SystemLanguage::BELARUSIAN, "Belarusian"},
      {SystemLanguage::BULGARIAN, "Bulgarian"},
      {SystemLanguage::CATALAN, "Catalan"},
      {SystemLanguage::CHINESE, "Chinese"},
      {SystemLanguage::CHINESE_SIMPLIFIED, "ChineseSimplified"},
      {SystemLanguage::CHINESE_TRADITIONAL, "ChineseTraditional"},
      {SystemLanguage::CZECH, "Czech"},
      {SystemLanguage::DANISH, "Danish"},
      {SystemLanguage::DUTCH, "Dutch"},
      {SystemLanguage::ENGLISH, "English"},
      {SystemLanguage::ESTONIAN, "Estonian"},
      {SystemLanguage::FAROESE, "Faroese"},
      {SystemLanguage::FINNISH, "Finnish"},
      {SystemLanguage::FRENCH, "French"},
      {SystemLanguage::GERMAN, "German"},
      {SystemLanguage::GREEK, "Greek"},
      {SystemLanguage::HEBREW, "Hebrew"},
      {SystemLanguage::HINDI, "Hindi"},
      {SystemLanguage::HUNGARIAN, "Hungarian"},
      {SystemLanguage::ICELANDIC, "Icelandic"},
      {SystemLanguage::INDONESIAN, "Indonesian"},
      {SystemLanguage::ITALIAN, "Italian"},
      {SystemLanguage::JAPANESE, "Japanese"},
      {SystemLanguage::KOREAN, "Korean"},
      {SystemLanguage::LATVIAN, "Latvian"},
      {SystemLanguage::LITHUANIAN, "Lithuanian"},
      {SystemLanguage::NORWEGIAN, "Norwegian"},
      {SystemLanguage::POLISH, "Polish"},
      {SystemLanguage::PORTUGUESE, "Portuguese"},
      {SystemLanguage::ROMANIAN, "Romanian"},
      {SystemLanguage::RUSSIAN, "Russian"},
      {SystemLanguage::SERBO_CROATIAN, "SerboCroatian"},
      {SystemLanguage::SLOVAK, "Slovak"},
      {SystemLanguage::SLOVENIAN, "Slovenian"},
      {SystemLanguage::SPANISH, "Spanish"},
      {SystemLanguage::SWEDISH, "Swedish"},
      {SystemLanguage::THAI, "Thai"},
      {SystemLanguage::TURKISH, "Turkish"},
      {SystemLanguage::UKRAINIAN, "Ukrainian"},
      {SystemLanguage::VIETNAMESE, "Vietnamese"},
      {SystemLanguage::UNKNOWN, "Unknown"},
  }};
};

// "French", "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);

// From a POSIX locale name or a language tag: "fr_FR.UTF-8", "pt-BR", "zh_TW", "de".
// "C", "POSIX", empty and unrecognised codes give UNKNOWN.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
