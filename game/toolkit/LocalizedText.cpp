/*
 * Fills a node's label from the current locale, at start, on a key change and on each language
 * change. All three go through Apply, which reads the manager's current locale anew, so no locale
 * is cached here.
 */
#include "game/toolkit/LocalizedText.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizationUtils.h"

namespace Toolkit {

void LocalizedText::MakeRoomFor(const std::string& someKey) {
  // Looks the label up itself instead of using text_, so it also works before Awake has run.
  Text* label = node().GetComponent<Text>();
  const auto* manager = LocalizationManager::Instance();
  if (!label || !manager || !manager->localesList || someKey.empty()) return;
  // Sizes are in bytes: "Hi" and "Salut" ask for room for 5. A locale lacking the key is skipped,
  // and no request is made if all lack it.
  std::size_t longest = 0;
  for (const LocaleDef* locale : manager->localesList->locales) {
    if (const std::string* known = LocalizationUtils::Find(locale, someKey)) longest = std::max(longest, known->size());
  }
  if (longest > 0) label->MakeRoomFor(longest);
}

void LocalizedText::Awake() { text_ = node().GetComponent<Text>(); }

void LocalizedText::Start() {
  Apply();
  // Owned by this behaviour, so a destroyed label never hears a language change.
  if (auto* manager = LocalizationManager::Instance()) manager->OnLangChanged.Subscribe(this, [this] { Apply(); });
}

void LocalizedText::ChangeKey(const std::string& newKey) {
  key = newKey;
  Apply();
}

void LocalizedText::Apply() {
  if (!text_) return;
  const auto* manager = LocalizationManager::Instance();
  const LocaleDef* locale = manager ? manager->CurrentLocale() : nullptr;
  // A known key's text is copied into the label's kept string.
  if (const std::string* known = LocalizationUtils::Find(locale, key)) {
    text_->text = *known;
    return;
  }
  // Reached for an empty key, a missing locale or an unknown key; the last two show a marker.
  text_->SetText(key.empty() ? LocalizationUtils::empty : LocalizationUtils::Localize(locale, key));
}

}  // namespace Toolkit
