#include "game/toolkit/LocaleDef.h"

#include "game/toolkit/LocalizationManager.h"

namespace Toolkit {

void LocaleDef::Test() const {
  if (auto* manager = LocalizationManager::Instance()) manager->TestLocale(this);
}

}  // namespace Toolkit
