/*
 * Edits a UTF-8 string at its end only and mirrors it into a label. While focused, Update first
 * checks for a touch elsewhere, then applies backspaces, typed text, the caret blink and finally
 * submit. Changes reach the label and placeholder through Refresh, which rebuilds the shown string
 * from the text, content type and focus.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace {

// UTF-8 bytes after the first of a character have the bit pattern 10xxxxxx.
bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t InputField::CharacterCount() const {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text_.size(); ++n) Utf8::Next(text_, pos);
  return n;
}

void InputField::SetText(std::string value) {
  text_ = std::move(value);
  if (characterLimit > 0) {
    // Walking whole characters puts the cut on a character boundary, so a multi-byte one is never
    // split.
    std::size_t pos = 0;
    for (int n = 0; pos < text_.size() && n < characterLimit; ++n) Utf8::Next(text_, pos);
    text_.resize(pos);
  }
  Refresh();
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime;
  Input::SetTextInputWanted(true);
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is cleared before onEndEdit runs, so a listener that calls this again returns at once
  // and the event is not raised twice.
  focused_ = false;
  Input::SetTextInputWanted(false);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  // A touch that goes down on something else ends the edit.
  if (const Touch* t = Input::FirstTouch(); t && t->phase == TouchPhase::BEGAN) {
    UiSystem* ui = UiSystem::Current();
    const Node* pressed = ui ? ui->Events().PressedNode() : nullptr;
    // A press on a descendant, such as the label, counts as inside the field.
    if (!pressed || !pressed->IsChildOf(node())) {
      DeactivateInputField();
      return;
    }
  }
  bool changed = false;
  for (int i = 0; i < Input::BackspaceCount() && !text_.empty(); ++i) {
    // Steps back over continuation bytes to the lead byte, so a two-byte character goes with one
    // backspace.
    std::size_t end = text_.size() - 1;
    while (end > 0 && ContinuationByte(text_[end])) --end;
    text_.resize(end);
    changed = true;
  }
  const std::string& typed = Input::TypedText();
  for (std::size_t pos = 0; pos < typed.size();) {
    const std::size_t from = pos;
    const char32_t c = Utf8::Next(typed, pos);
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a single line
    // At the limit the rest of this frame's input is dropped.
    if (characterLimit > 0 && CharacterCount() >= static_cast<std::size_t>(characterLimit)) break;
    text_.append(typed, from, pos - from);
    changed = true;
  }
  // The caret is on for the first half of every second since focus.
  const bool caret = std::fmod(Time::unscaledTime - focusTime_, 1.0f) < 0.5f;
  if (changed || caret != caretOn_) {
    caretOn_ = caret;
    Refresh();
  }
  // Raised once per frame after all edits, when the label is already up to date.
  if (changed) onValueChanged.Invoke(text_);
  // Submit comes last, so characters typed in the same frame are part of the text passed to
  // onEndEdit.
  if (Input::SubmitDown()) DeactivateInputField();
}

void InputField::Refresh() {
  if (Node* p = placeholder.Get()) p->SetActive(text_.empty() && !focused_);
  Text* label = textComponent.Get();
  if (!label) return;
  if (contentType == InputContentType::PASSWORD) {
    shown_.clear();
    for (std::size_t i = 0, n = CharacterCount(); i < n; ++i) shown_ += "\u2022";
  } else {
    shown_ = text_;
  }
  if (focused_ && caretOn_) shown_ += "|";
  label->SetText(shown_);
}
