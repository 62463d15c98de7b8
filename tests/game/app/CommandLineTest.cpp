/*
 * Checks the command line parser on plain argument lists, without starting the game. Parse fills
 * an options object and returns true, or returns false and puts a readable reason in the error
 * string. The tests cover accepted options, an option left unset, options that need another one,
 * and the exact wording of refusals.
 */
#include <gtest/gtest.h>

#include "game/app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/d", "--assets",
                                  "a", "--scene", "scenes/X.json", "--screenshot", "o.png", "--at-frame", "30",
                                  "--autoplay", "--dev", "--record-audio", "run.wav"},
                                 c, error))
      << error;
  EXPECT_TRUE(c.headless && c.autoplay && c.dev);
  EXPECT_EQ(c.frames, 120);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.dataDir, "/tmp/d");
  EXPECT_EQ(c.scene, "scenes/X.json");
  EXPECT_EQ(c.screenshotFrame, 30);
  EXPECT_EQ(c.recordAudio, "run.wav");
}

TEST(CommandLineTest, ReadsTheTourFolderAndASimulatedNotch) {
  CommandLine c;
  std::string error;
  // The four numbers are pixels in the order top, bottom, left, right, so 88 is the inset at the
  // top and 12 the one on the right.
  ASSERT_TRUE(CommandLine::Parse({"--tour", "/tmp/t", "--safe-area", "88,34,0,12"}, c, error)) << error;
  EXPECT_EQ(c.tourDir, "/tmp/t");
  EXPECT_EQ(c.safeArea[0], 88.0f);
  EXPECT_EQ(c.safeArea[1], 34.0f);
  EXPECT_EQ(c.safeArea[2], 0.0f);
  EXPECT_EQ(c.safeArea[3], 12.0f);
}

TEST(CommandLineTest, ReadsTheDevelopmentLevelAndTheme) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--dev", "--level", "4", "--ambiance", "Snow"}, c, error)) << error;
  EXPECT_EQ(c.level, 4);
  EXPECT_EQ(c.ambiance, "Snow");
}

TEST(CommandLineTest, ReadsTheDevelopmentActionsListedInHelp) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--dev", "--cohort", "B", "--currency", "500"}, c, error)) << error;
  EXPECT_EQ(c.cohort, "B");
  EXPECT_EQ(c.currency, 500);
  CommandLine none;
  // An empty argument list is valid. The currency is an optional, so a missing option stays
  // distinct from an explicit 0.
  ASSERT_TRUE(CommandLine::Parse({}, none, error));
  EXPECT_FALSE(none.currency.has_value()) << "no option: the saved balance stays";
  // The line break and two spaces tie the match to the start of a help line, so a mention inside
  // another option's text does not count.
  for (const char* option : {"\n  --cohort ", "\n  --currency "}) {
    EXPECT_NE(std::string(CommandLine::HelpText()).find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, VersionIsAnOptionOfItsOwnWithAHelpLine) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--version"}, c, error)) << error;
  EXPECT_TRUE(c.version);
  EXPECT_FALSE(c.help || c.headless);
  EXPECT_NE(std::string(CommandLine::HelpText()).find("\n  --version "), std::string::npos);
}

TEST(CommandLineTest, RefusesBadArgumentsWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each case has one fault: a missing value, text that is not a whole number, a negative number,
  // an unknown name, an option without its partner, or a list with three entries instead of four.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number of at least 0, got \"ten\""},
      {{"--seed", "-3"}, "--seed needs a whole number of at least 0, got \"-3\""},
      {{"--bogus"}, "unknown option --bogus (try --help)"},
      {{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
      {{"--safe-area", "80,40,0"}, "--safe-area needs four whole numbers of pixels, top,bottom,left,right, got \"80,40,0\""},
      {{"--safe-area", "80,-1,0,0"}, "--safe-area needs four whole numbers of pixels, top,bottom,left,right, got \"80,-1,0,0\""},
      {{"--tour"}, "--tour needs a value"},
      {{"--level", "-1"}, "--level needs a whole number of at least 0, got \"-1\""},
      {{"--ambiance"}, "--ambiance needs a value"},
      {{"--cohort"}, "--cohort needs a value"},
      {{"--currency", "-5"}, "--currency needs a whole number of at least 0, got \"-5\""},
  };
  for (const auto& c : cases) {
    // A new object per case keeps values from an earlier parse out of the next.
    CommandLine out;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, out, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
