#pragma once
// Owns the locales, picks one from the device language at set-up and announces changes.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "engine/platform/SystemLanguage.h"
#include "game/toolkit/LocaleDef.h"
#include "game/toolkit/TextFormat.h"
#include "game/toolkit/UniqueInstance.h"

namespace Toolkit {

class LocalizationManager : public UniqueInstance<LocalizationManager> {
 public:
  const LocalesList* localesList = nullptr;
  bool autoSetLang = true;
  bool showDebug = false;
  Event<> OnLangChanged;

  const LocaleDef* CurrentLocale() const { return currentLocale_; }
  void SetCurrentLocale(const LocaleDef* locale) { currentLocale_ = locale; }

  std::string Localize(const std::string& key) const;
  // The key's text with {0}, {1}... filled in; the unformatted text, with a warning, when
  // the text does not fit the arguments.
  std::string LocalizeFormat(const std::string& key, std::span<const FormatArg> args) const;
  // The same into `out`, whose buffer is reused.
  void LocalizeFormatInto(const std::string& key, std::span<const FormatArg> args, std::string& out) const;
  std::string LocalizeFormat(const std::string& key, const std::vector<FormatArg>& args) const {
    return LocalizeFormat(key, std::span<const FormatArg>(args));
  }
  void SetLanguage(SystemLanguage language);
  void TestLocale(const LocaleDef* locale);

  static void Reflect(Reflector<LocalizationManager>& r) {
    r.Field("localesList", &LocalizationManager::localesList)
        .Field("autoSetLang", &LocalizationManager::autoSetLang)
        .Field("showDebug", &LocalizationManager::showDebug);
  }

 protected:
  void AwakeInstance() override;

 private:
  const LocaleDef* currentLocale_ = nullptr;
};

}  // namespace Toolkit
