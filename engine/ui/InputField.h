#pragma once
// A single-line text field: a tap focuses it (the platform keyboard / text input is asked
// for), typed characters append, backspace removes the last character, Enter submits and
// ends the edit, and a touch that goes down elsewhere ends it too. The label shows the
// text (dots for a PASSWORD field) with a blinking caret while focused; `placeholder`
// shows while the text is empty. `characterLimit` counts characters, not bytes.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldTraits.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

enum class InputContentType { STANDARD, PASSWORD };

template <>
struct EnumTraits<InputContentType> {
  static constexpr std::array<std::pair<InputContentType, std::string_view>, 2> entries{{
      {InputContentType::STANDARD, "STANDARD"},
      {InputContentType::PASSWORD, "PASSWORD"},
  }};
};

class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Node> placeholder;  // optional
  InputContentType contentType = InputContentType::STANDARD;
  int characterLimit = 0;  // 0: no limit
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (cut to the limit) without raising onValueChanged.
  void SetText(std::string value);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override { Refresh(); }
  void Update() override;
  void OnDisable() override;

  static void Reflect(Reflector<InputField>& r) {
    r.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("text", &InputField::text_);
  }

 private:
  void Refresh();
  std::size_t CharacterCount() const;

  std::string text_;
  std::string shown_;
  bool focused_ = false;
  bool caretOn_ = false;
  float focusTime_ = 0.0f;
};
