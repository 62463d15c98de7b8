#pragma once
// One text for several labels: setting `text` writes it to every label found on the node
// and its active descendants. The search runs once (at creation or before the first
// change), also while the node's ancestors are hidden, so a popup's message can be set
// before the popup shows.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

namespace Toolkit {

class TextWrapper : public Behaviour {
 public:
  bool autoFind = true;
  std::vector<Ref<::Text>> uiTexts;  // plain labels
  std::vector<Ref<::Text>> tmTexts;  // labels with rich text
  bool autoFindDone = false;

  const std::string& GetText() const { return text_; }
  // Copied into the labels' kept strings, so a text of a known length allocates nothing.
  void SetText(std::string_view value);
  void AutoFind();

  // Makes the room the search will fill, without searching yet (children may still come).
  void PrepareForPlay() override;
  void Awake() override { AutoFind(); }

  static void Reflect(Reflector<TextWrapper>& r) {
    r.Field("autoFind", &TextWrapper::autoFind)
        .Field("uiTexts", &TextWrapper::uiTexts)
        .Field("tmTexts", &TextWrapper::tmTexts)
        .Field("text", &TextWrapper::text_);
  }

 private:
  std::string text_;
  std::vector<Ref<::Text>> foundPlain_, foundRich_;  // the search's scratch, kept
};

}  // namespace Toolkit
