#include "game/ui/widgets/TextWrapper.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"

namespace Toolkit {
namespace {

// The node and the descendants whose own switches are on, whatever the ancestors are.
void Collect(const Node& n, std::vector<Ref<::Text>>& plain, std::vector<Ref<::Text>>& rich) {
  for (const auto& c : n.Components()) {
    if (auto* label = dynamic_cast<::Text*>(c.get())) (label->richText ? rich : plain).emplace_back(label);
  }
  for (const auto& child : n.Children()) {
    if (child->ActiveSelf()) Collect(*child, plain, rich);
  }
}

}  // namespace

void TextWrapper::AutoFind() {
  if (!autoFind || autoFindDone) return;
  autoFindDone = true;
  std::vector<Ref<::Text>> plain, rich;
  Collect(node(), plain, rich);
  for (auto& r : plain) {
    if (std::find(uiTexts.begin(), uiTexts.end(), r) == uiTexts.end()) uiTexts.push_back(r);
  }
  for (auto& r : rich) {
    if (std::find(tmTexts.begin(), tmTexts.end(), r) == tmTexts.end()) tmTexts.push_back(r);
  }
}

void TextWrapper::SetText(std::string_view value) {
  AutoFind();
  text_.assign(value);
  for (const auto* list : {&uiTexts, &tmTexts}) {
    for (const Ref<::Text>& r : *list) {
      if (::Text* label = r.Get()) label->text = text_;
    }
  }
}

}  // namespace Toolkit
