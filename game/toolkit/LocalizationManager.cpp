/*
 * Holds the current locale and turns keys into text through LocalizationUtils. SetLanguage chooses
 * the locale and then fires OnLangChanged, which makes subscribed LocalizedText labels read their
 * text again. Formatting works on the text found, or on the visible marker when the key is
 * unknown.
 */
#include "game/toolkit/LocalizationManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/toolkit/LocalizationUtils.h"
#include "game/toolkit/LocalizedText.h"

namespace Toolkit {

void LocalizationManager::AwakeInstance() {
  if (autoSetLang) SetLanguage(Platform::GetDeviceLanguage().GetSystemLanguage());
  // Labels of the scene were made before the locales were up: they get their room now, so
  // that one first shown in play (a banner) takes its text without allocating.
  if (Scene* scene = node().GetScene()) {
    std::vector<LocalizedText*> labels;
    scene->Root().GetComponentsInChildren(labels, true);
    for (LocalizedText* label : labels) label->MakeRoomFor(label->key);
  }
}

std::string LocalizationManager::Localize(const std::string& key) const {
  return LocalizationUtils::Localize(currentLocale_, key);
}

std::string LocalizationManager::LocalizeFormat(const std::string& key, std::span<const FormatArg> args) const {
  std::string formatted;
  LocalizeFormatInto(key, args, formatted);
  return formatted;
}

void LocalizationManager::LocalizeFormatInto(const std::string& key, std::span<const FormatArg> args,
                                             std::string& out) const {
  // A known key is formatted straight from the locale, without a copy of its text.
  const std::string* known = LocalizationUtils::Find(currentLocale_, key);
  // Declared outside the branch because known may point at it until the function ends.
  std::string fallback;
  if (!known) {
    fallback = Localize(key);
    known = &fallback;
  }
  // On a mismatch the raw text replaces whatever out holds, so the placeholders stay visible.
  if (!TextFormat::Format(*known, args, out)) {
    Log::Warning("Locale key {} does not match the required format", key);
    out = *known;
  }
}

void LocalizationManager::SetLanguage(SystemLanguage language) {
  // Cleared first, so with no usable locale later lookups give the noLocale marker. Those early
  // returns fire no event, so labels aren't told to refresh.
  currentLocale_ = nullptr;
  if (!localesList || localesList->locales.empty()) {
    Log::Error("No locale defined");
    return;
  }
  if (language == SystemLanguage::UNKNOWN) language = Platform::GetDeviceLanguage().GetSystemLanguage();
  // The first entry with the language wins, so a later duplicate is never chosen here.
  for (const LocaleDef* locale : localesList->locales) {
    if (locale && locale->language == language) {
      currentLocale_ = locale;
      break;
    }
  }
  if (!currentLocale_) {
    // No match falls back to the first entry, which can itself be null.
    currentLocale_ = localesList->locales.front();
    if (!currentLocale_) {
      Log::Error("No locale defined");
      return;
    }
    Log::Info("No specific locale found for language{}. Using default : {}", SystemLanguageName(language),
              SystemLanguageName(currentLocale_->language));
  }
  OnLangChanged.Invoke();
}

// Takes a locale that need not be in localesList. Null is accepted too, and non-empty keys then
// show the noLocale marker.
void LocalizationManager::TestLocale(const LocaleDef* locale) {
  currentLocale_ = locale;
  OnLangChanged.Invoke();
}

}  // namespace Toolkit
