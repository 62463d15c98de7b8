#pragma once
// One language's texts, by key. Designer data: assets/locales/<Language>.json.
#include <map>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"
#include "engine/platform/SystemLanguage.h"

namespace Toolkit {

class LocaleDef : public Asset {
 public:
  SystemLanguage language = SystemLanguage::ENGLISH;
  std::string languageCode;
  std::map<std::string, std::string> keys;

  // Designer action: make this locale current (through the registered manager).
  void Test() const;
  // A locale without any text is a load error.
  void Validate(LoadContext& ctx) override;

  static void Reflect(Reflector<LocaleDef>& r) {
    r.Field("language", &LocaleDef::language).Field("languageCode", &LocaleDef::languageCode).Field("keys", &LocaleDef::keys);
  }
};

// The locales the game ships, the first being the default.
class LocalesList : public Asset {
 public:
  std::vector<const LocaleDef*> locales;
  // No locale, or an entry that names none, is a load error.
  void Validate(LoadContext& ctx) override;
  static void Reflect(Reflector<LocalesList>& r) { r.Field("locales", &LocalesList::locales); }
};

}  // namespace Toolkit
