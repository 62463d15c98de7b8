/*
 * Types into a single-line input field through scripted keys and touches, and checks its text,
 * focus, displayed string and end-of-edit events. The fixture adds an input system to the loop and
 * collects what onEndEdit reports. Keys are queued first and take effect in the next frame, so
 * tests run a frame before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    // Input is static state shared by the tests, so it is cleared before this fixture uses it and
    // again when it is destroyed.
    Input::Reset();
    loop->AddSystem(input);
    RectTransform* rt = Element("Field", nullptr, {600, 120});
    rt->node().AddComponent<Image>();
    field = rt->node().AddComponent<InputField>();
    field->textComponent = Element("Text", &rt->node(), {580, 100})->node().AddComponent<Text>();
    field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
  }
  ~InputFieldTest() override { Input::Reset(); }
  // What the label displays, which can differ from GetText: a caret while editing, or dots for a
  // password.
  const std::string& Shown() const { return field->textComponent->text; }

  InputSystem input;
  // Built on input, so it has to be declared after it.
  ScriptedTouches keys{input};
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapFocusesItThenTypingAndBackspaceEditAndEnterEnds) {
  // Text typed without focus is discarded, not kept for later: the ab does not appear once the
  // field is focused.
  keys.Type("ab");
  Frame();
  EXPECT_EQ(field->GetText(), "") << "no focus, no typing";
  Tap({270, 480});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::TextInputWanted());
  keys.Type("caf\u00e9\t!");
  Frame();
  EXPECT_EQ(field->GetText(), "caf\u00e9!") << "control characters never enter a single line";
  keys.PressBackspace();
  // The two presses remove the exclamation mark and then the accented letter, which is two bytes
  // in UTF-8 but must go as one character.
  keys.PressBackspace();
  Frame();
  EXPECT_EQ(field->GetText(), "caf") << "backspace removes whole characters";
  keys.PressSubmit();
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::TextInputWanted());
  EXPECT_EQ(ended, std::vector<std::string>{"caf"});
  EXPECT_EQ(Shown(), "caf") << "no caret once the edit ended";
}

TEST_F(InputFieldTest, APasswordShowsDotsAndTheLimitCountsCharacters) {
  field->contentType = InputContentType::PASSWORD;
  field->characterLimit = 4;
  field->ActivateInputField();
  // Five characters against a limit of four: the exclamation mark is refused, and the four that
  // stay take six bytes, so a byte count would cut earlier.
  keys.Type("\u00e9t\u00e9s!");
  Frame();
  EXPECT_EQ(field->GetText(), "\u00e9t\u00e9s");
  field->DeactivateInputField();
  // One dot per character, not per byte, and no caret because the edit has ended.
  EXPECT_EQ(Shown(), "\u2022\u2022\u2022\u2022");
  keys.Type("x");
  Frame();
  EXPECT_EQ(field->GetText(), "\u00e9t\u00e9s");
}

TEST_F(InputFieldTest, ATouchElsewhereEndsTheEdit) {
  field->ActivateInputField();
  // The field covers 300 by 60 pixels around (270, 480), so this point is well outside. The press
  // alone ends the edit; no release is needed.
  keys.Down({20, 20});
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
