#include "game/toolkit/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/toolkit/LocalizationUtils.h"

namespace Toolkit {

void LocalizationManager::AwakeInstance() {
  if (autoSetLang) SetLanguage(Platform::GetDeviceLanguage().GetSystemLanguage());
}

std::string LocalizationManager::Localize(const std::string& key) const {
  return LocalizationUtils::Localize(currentLocale_, key);
}

std::string LocalizationManager::LocalizeFormat(const std::string& key, std::span<const FormatArg> args) const {
  std::string text = Localize(key);
  std::string formatted;
  if (!TextFormat::Format(text, args, formatted)) {
    Log::Warning("Locale key {} does not match the required format", key);
    return text;
  }
  return formatted;
}

void LocalizationManager::SetLanguage(SystemLanguage language) {
  currentLocale_ = nullptr;
  if (!localesList || localesList->locales.empty()) {
    Log::Error("No locale defined");
    return;
  }
  if (language == SystemLanguage::UNKNOWN) language = Platform::GetDeviceLanguage().GetSystemLanguage();
  for (const LocaleDef* locale : localesList->locales) {
    if (locale && locale->language == language) {
      currentLocale_ = locale;
      break;
    }
  }
  if (!currentLocale_) {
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

void LocalizationManager::TestLocale(const LocaleDef* locale) {
  currentLocale_ = locale;
  OnLangChanged.Invoke();
}

}  // namespace Toolkit
