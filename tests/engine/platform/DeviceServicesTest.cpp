/*
 * Checks the desktop versions of small device services: opening links, finding the language,
 * auto-rotation, haptics, the choice of data folder and the lock on it. The tests build the object
 * they need, often over a TempDir, and judge it by return values and by the exact lines that
 * LogCapture collects. Application::persistentDataPath and XDG_DATA_HOME belong to the whole
 * process, so the test that changes them saves them first and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DesktopAutoRotation.h"
#include "engine/platform/DesktopDeviceLanguage.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/DiskStorage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

TEST(DesktopUrlOpener, OnlyWebAndStoreLinksPass) {
  struct Case {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://example.com/app?id=1", true},
      {"HTTP://example.com", true},
      {"market://details?id=com.example", true},
      {"itms-apps://apps.example.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"-https://example.com", false},
      {"", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(DesktopUrlOpener::IsAllowedUrl(c.url, why), c.allowed) << c.url;
  }
  LogCapture log;
  // The true flag asks for a dry run: an allowed link is logged as "would open" and still counts
  // as opened.
  DesktopUrlOpener dry(true);
  EXPECT_TRUE(dry.OpenUrl("https://example.com/rate"));
  // The text breaks two rules, the scheme and the line break, and the refusal names the line
  // break. Written raw, the break would begin a second line that reads like a real info entry. The
  // expected log shows a question mark in its place, so one call makes one line.
  EXPECT_FALSE(dry.OpenUrl("file:///x\n[info] forged"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] URL: would open https://example.com/rate",
                                                   "[error] URL refused (holds a space or a control character): "
                                                   "file:///x?[info] forged"}));
}

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  } cases[] = {
      {"fr_FR.UTF-8", SystemLanguage::FRENCH},     {"de", SystemLanguage::GERMAN},
      {"pt-BR", SystemLanguage::PORTUGUESE},       {"en_US.UTF-8@euro", SystemLanguage::ENGLISH},
      {"zh_TW.UTF-8", SystemLanguage::CHINESE_TRADITIONAL}, {"zh-Hant-HK", SystemLanguage::CHINESE_TRADITIONAL},
      {"zh_CN", SystemLanguage::CHINESE_SIMPLIFIED}, {"zh", SystemLanguage::CHINESE},
      {"nb_NO", SystemLanguage::NORWEGIAN},         {"sr_RS", SystemLanguage::SERBO_CROATIAN},
      {"C", SystemLanguage::UNKNOWN},               {"POSIX", SystemLanguage::UNKNOWN},
      {"", SystemLanguage::UNKNOWN},                {"xx_YY", SystemLanguage::UNKNOWN},
  };
  // Region, encoding and modifier do not matter for most names: "en_US.UTF-8@euro" is English.
  // Chinese is the exception, where zh_TW or a Hant script gives traditional, zh_CN gives
  // simplified and a bare zh gives the general value.
  for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
  // Pins the number behind UNKNOWN, so a change to the enum that moves it fails here.
  EXPECT_EQ(static_cast<int>(SystemLanguage::UNKNOWN), 43);
  EXPECT_EQ(SystemLanguageName(SystemLanguage::FRENCH), "French");
}

TEST(DesktopDeviceLanguage, FollowsThePosixOrderOfLocaleVariables) {
  struct Case {
    std::map<std::string, std::string> env;
    SystemLanguage language;
  } cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::GERMAN},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP"}}, SystemLanguage::JAPANESE},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "es_ES"}}, SystemLanguage::SPANISH},
      {{{"LANG", "it_IT"}, {"LC_ALL", ""}}, SystemLanguage::ITALIAN},
      {{}, SystemLanguage::UNKNOWN},
  };
  for (const Case& c : cases) {
    // The lookup takes the place of getenv, so the real environment has no part in the result. It
    // returns nullptr for an unset variable, which differs from one set to an empty text. LC_ALL
    // wins over LC_MESSAGES, which wins over LANG; in the fourth row LC_ALL is set but empty and
    // is passed over, so LANG decides and gives Italian. The pointer stays valid because the table
    // outlives the object.
    DesktopDeviceLanguage lang([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(lang.GetSystemLanguage(), c.language);
  }
}

TEST(DesktopAutoRotation, ReadsTheDeviceSettingsFileEachTime) {
  TempDir dir;
  DiskStorage storage(dir.Path());
  DesktopAutoRotation rotation(storage);
  LogCapture log;
  EXPECT_FALSE(rotation.IsAutoRotationEnabled());
  std::ofstream(dir.File("device.json")) << R"({"autoRotation": true})";
  EXPECT_TRUE(rotation.IsAutoRotationEnabled());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the next query reads it.
  std::ofstream(dir.File("device.json")) << "[oops";
  EXPECT_FALSE(rotation.IsAutoRotationEnabled());
  // One line after three queries: the missing file counted as off without a word, and only the
  // broken JSON was reported.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].starts_with("[error] Device settings: " + dir.File("device.json"))) << log.Lines()[0];
}

TEST(DesktopHaptics, WithoutControllersEveryRequestIsLogged) {
  LogCapture log;
  DesktopHaptics haptics(false);
  EXPECT_FALSE(haptics.HasVibrator());
  haptics.Vibrate(25, 64);
  // Pauses and pulses alternate, beginning with a pause: 0 off, 100 on, 50 off, 100 on. That is
  // how the log below comes to 4 segments and 200 ms on.
  const int64_t timings[] = {0, 100, 50, 100};
  haptics.VibrateWaveform(timings, {}, -1);
  haptics.Cancel();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] Haptics: vibrate 25 ms, amplitude 64",
                                                   "[info] Haptics: waveform of 4 segments, 200 ms on, repeat -1",
                                                   "[info] Haptics: cancel"}));
}

TEST(DataFolder, UsesTheGivenFolderAndRefusesAFile) {
  TempDir dir;
  std::string saved = Application::persistentDataPath;
  std::string error;
  // Neither level of the folder exists yet, so Use has to create both. The slash at the end is
  // dropped from the stored path.
  ASSERT_TRUE(DataFolder::Use(dir.File("nested/data/"), error)) << error;
  EXPECT_EQ(Application::persistentDataPath, dir.File("nested/data"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("nested/data")));
  std::ofstream(dir.File("plain")) << "x";
  EXPECT_FALSE(DataFolder::Use(dir.File("plain"), error));
  EXPECT_NE(error.find(dir.File("plain")), std::string::npos) << error;
  EXPECT_EQ(Application::persistentDataPath, dir.File("nested/data")) << "a refused folder changes nothing";

  // Without --data-dir: the per-user folder named after the game alone.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because the setenv call below may invalidate the pointer that getenv returned.
  std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(DataFolder::DefaultPath(), dir.File("Gale/"));
  ASSERT_TRUE(DataFolder::Use("", error)) << error;
  EXPECT_EQ(Application::persistentDataPath, dir.File("Gale"));
  // Unset and empty are different states of the variable, so one that was not there is removed
  // again rather than set to an empty text.
  if (xdg) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  Application::persistentDataPath = saved;
}

TEST(DataFolderLock, OneInstanceHoldsTheFolderAndASecondLearnsWhichOne) {
  TempDir dir;
  DataFolderLock::Outcome outcome{};
  std::string why;
  auto first = DataFolderLock::Acquire(dir.Path(), outcome, why);
  ASSERT_EQ(outcome, DataFolderLock::Outcome::ACQUIRED) << why;
  ASSERT_NE(first, nullptr);
  // A second open of the lock file stands for a second process: the lock is per open file.
  auto second = DataFolderLock::Acquire(dir.Path(), outcome, why);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::HELD);
  EXPECT_EQ(second, nullptr);
  // Both attempts run in this process, so the holder named in the message is this test's own
  // process id.
  EXPECT_EQ(why, "another instance of the game (process " + std::to_string(::getpid()) +
                     ") is using the data folder " + dir.Path());
  // The lock lives as long as the returned object; destroying it is what lets the third attempt
  // succeed.
  first.reset();  // the first instance ends
  auto third = DataFolderLock::Acquire(dir.Path(), outcome, why);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::ACQUIRED) << why;

  // Acquire does not create the folder. That it cannot open the lock file is FAILED, kept apart
  // from HELD, where another instance owns the folder.
  DataFolderLock::Acquire(dir.File("missing/folder"), outcome, why);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::FAILED);
  EXPECT_NE(why.find("cannot open " + dir.File("missing/folder/gale.lock")), std::string::npos) << why;
}
