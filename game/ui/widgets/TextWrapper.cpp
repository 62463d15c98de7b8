/*
 * Writes one string to the listed labels and, with autoFind on, to those found under the node. The
 * search that fills the lists runs once, on the first SetText; PrepareForPlay can come earlier to
 * reserve memory for it.
 */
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

void TextWrapper::PrepareForPlay() {
  // This search only measures: autoFindDone stays false and the label lists gain no entries, so
  // AutoFind still does the real one.
  if (!autoFind || autoFindDone) return;
  foundPlain_.clear();
  foundRich_.clear();
  Collect(node(), foundPlain_, foundRich_);
  // A label or two more than now, for children added before the search.
  foundPlain_.reserve(foundPlain_.size() + 2);
  foundRich_.reserve(foundRich_.size() + 2);
  // Room for the case where none of the found labels is listed yet.
  uiTexts.reserve(uiTexts.size() + foundPlain_.capacity());
  tmTexts.reserve(tmTexts.size() + foundRich_.capacity());
}

void TextWrapper::AutoFind() {
  if (!autoFind || autoFindDone) return;
  autoFindDone = true;
  // Searched afresh, as children may have changed since PrepareForPlay; clearing keeps the
  // reserved capacity.
  foundPlain_.clear();
  foundRich_.clear();
  Collect(node(), foundPlain_, foundRich_);
  for (auto& r : foundPlain_) {
    // Labels already in the list are not added again.
    if (std::find(uiTexts.begin(), uiTexts.end(), r) == uiTexts.end()) uiTexts.push_back(r);
  }
  for (auto& r : foundRich_) {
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
