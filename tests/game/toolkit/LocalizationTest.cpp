/*
 * Covers the way from a text key to the string a label shows: formatting placeholders, looking a
 * key up in a locale, choosing the current locale, and rewriting the label when its key or the
 * language changes. The formatting test stands alone, while the others share a fixture with an
 * English and a French locale. English comes first in the list, which makes it the fallback. The
 * device language comes from the scripted platform and is set before the manager wakes.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedDeviceLanguage.h"
#include "engine/ui/Text.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizedText.h"
#include "game/toolkit/LocalizationUtils.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

TEST(TextFormatTest, PlaceholdersAlignmentAndSpecifiers) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* want;
  };
  // Numbers are rounded but durations are cut: 12.6 with F0 gives 13, while 3723.9 s, which is 1 h
  // 2 min 3.9 s, gives 01:02:03. A positive width pads on the left, a negative one on the right.
  const Case cases[] = {
      {"Level {0}", {int64_t{3}}, "Level 3"},
      {"{1} then {0}", {std::string("a"), std::string("b")}, "b then a"},
      {"{0:F0}%", {12.6}, "13%"},
      {"{0:F2}", {int64_t{2}}, "2.00"},
      {"{0:N0}", {int64_t{1234567}}, "1,234,567"},
      {"{0:D3}", {int64_t{7}}, "007"},
      {"[{0,4}|{0,-4}]", {int64_t{5}}, "[   5|5   ]"},
      {"{0:hh\\:mm\\:ss}", {FormatDuration{3723.9}}, "01:02:03"},
      {"{0:mm}m{0:ss}s", {FormatDuration{61}}, "01m01s"},
      {"{{literal}} {0}", {2.5}, "{literal} 2.5"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(TextFormat::Format(c.pattern, c.args, out)) << c.pattern;
    EXPECT_EQ(out, c.want) << c.pattern;
  }
  // One argument is passed, so {1} points past the end. The others are an unclosed brace, a lone
  // closing brace, a word as index, an unknown specifier and a width that is not a number.
  for (const char* bad : {"{1}", "{0", "0}", "{x}", "{0:Q}", "{0,abc}"}) {
    std::string out;
    EXPECT_FALSE(TextFormat::Format(bad, {int64_t{1}}, out)) << bad;
  }
}

class LocalizationTest : public SceneFixture {
 protected:
  LocalizationTest() {
    en.language = SystemLanguage::ENGLISH;
    // The "broken" text asks for argument 1, so a call with a single argument cannot fill it.
    en.keys = {{"hello", "Hello"}, {"level", "Level {0}"}, {"broken", "Level {1}"}};
    fr.language = SystemLanguage::FRENCH;
    fr.keys = {{"hello", "Bonjour"}};
    list.locales = {&en, &fr};
  }
  LocalizationManager* MakeManager(SystemLanguage device, bool autoSet = true) {
    platform.deviceLanguage.language = device;
    Node* n = MakeNode("Localization");
    // The list and the autoSetLang flag have to be in place before activation, because that is
    // when the manager picks its first locale; the tests look up keys without running a frame.
    n->SetActive(false);
    auto* m = n->AddComponent<LocalizationManager>();
    m->localesList = &list;
    m->autoSetLang = autoSet;
    n->SetActive(true);
    return m;
  }
  LocaleDef en, fr;
  LocalesList list;
};

// An empty key gives empty text even without a locale. A missing locale hides the key behind a
// fixed marker, while a missing key is shown between hashes.
TEST_F(LocalizationTest, LookupMarkers) {
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, ""), "");
  EXPECT_EQ(LocalizationUtils::Localize(nullptr, "hello"), "#####");
  EXPECT_EQ(LocalizationUtils::Localize(&en, "hello"), "Hello");
  EXPECT_EQ(LocalizationUtils::Localize(&en, "nope"), "#nope#");
}

TEST_F(LocalizationTest, DeviceLanguagePicksTheLocaleOrFallsBackToTheFirst) {
  LocalizationManager* m = MakeManager(SystemLanguage::FRENCH);
  EXPECT_EQ(m->Localize("hello"), "Bonjour");
  int changes = 0;
  m->OnLangChanged.Subscribe([&] { ++changes; });
  // The list has no German locale, so the first entry is taken, and the change is still announced
  // to subscribers.
  m->SetLanguage(SystemLanguage::GERMAN);
  EXPECT_EQ(m->CurrentLocale(), &en);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(log.Contains("[info] No specific locale found for languageGerman. Using default : English"));
  platform.deviceLanguage.language = SystemLanguage::FRENCH;
  m->SetLanguage(SystemLanguage::UNKNOWN);
  EXPECT_EQ(m->CurrentLocale(), &fr) << "an unreported language asks the device";
}

TEST_F(LocalizationTest, WithoutAutoSetNothingIsCurrentAndEmptyListIsAnError) {
  LocalizationManager* m = MakeManager(SystemLanguage::FRENCH, false);
  EXPECT_EQ(m->Localize("hello"), "#####");
  EXPECT_EQ(m->Localize(""), "");
  // The manager points at the fixture's list, so clearing it here empties what the manager sees.
  // The failed switch is logged and subscribers are not told.
  list.locales.clear();
  int changes = 0;
  m->OnLangChanged.Subscribe([&] { ++changes; });
  m->SetLanguage(SystemLanguage::ENGLISH);
  EXPECT_TRUE(log.Contains("[error] No locale defined"));
  EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationTest, FormatWarnsAndShowsTheRawTextWhenItDoesNotFit) {
  LocalizationManager* m = MakeManager(SystemLanguage::ENGLISH);
  EXPECT_EQ(m->LocalizeFormat("level", {int64_t{4}}), "Level 4");
  // The fallback is the locale's text with its placeholder left in, not the key.
  EXPECT_EQ(m->LocalizeFormat("broken", {int64_t{4}}), "Level {1}");
  EXPECT_TRUE(log.Contains("[warning] Locale key broken does not match the required format"));
}

TEST_F(LocalizationTest, LabelFollowsKeyChangesAndLanguageChanges) {
  LocalizationManager* m = MakeManager(SystemLanguage::ENGLISH);
  Node* label = MakeNode("Label");
  auto* text = label->AddComponent<Text>();
  auto* localized = label->AddComponent<LocalizedText>();
  localized->key = "level";
  // The key is assigned after the component was added, so the label gets its first text during
  // this frame. Later key and language changes show at once, without a step.
  Step();
  EXPECT_EQ(text->text, "Level {0}");
  localized->ChangeKey("hello");
  EXPECT_EQ(text->text, "Hello");
  m->SetLanguage(SystemLanguage::FRENCH);
  EXPECT_EQ(text->text, "Bonjour");
  localized->ChangeKey("");
  EXPECT_EQ(text->text, "");
  scene->DestroyImmediate(*label);
  m->SetLanguage(SystemLanguage::ENGLISH);  // the dead label is not called
}

}  // namespace
