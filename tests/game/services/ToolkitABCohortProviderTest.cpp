/*
 * Tests how a player is put into an A/B cohort: read from storage if one was saved, otherwise
 * drawn at random and saved. The provider reaches storage only through the two delegates given to
 * Setup, which the fixture replaces with a stored value, a read counter and a list of writes.
 * DrawRandomCohort is also tested alone with chosen numbers, which pins down the borders between
 * cohorts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/ab/ToolkitABCohortProvider.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Toolkit;

class ToolkitABCohortProviderTest : public SceneFixture {
 protected:
  ToolkitABCohortProviderTest() {
    // Control is added in front of the listed cohorts, so three shares of 0.25 cover 0 to 0.75 and
    // the last quarter of draws gets no cohort.
    def.cohortPercentageChance = 0.25f;
    def.cohorts = {"A", "B"};
    provider = MakeNode("Cohorts")->AddComponent<ToolkitABCohortProvider>();
    provider->cohortsDef = &def;
  }
  // Storage the test can see: what was read and written.
  void SetupStore(std::optional<std::string> initial) {
    stored = std::move(initial);
    // The getter returns whatever stored holds at the time of the call, and saves go to a separate
    // list, so a write never changes what the next read returns.
    provider->Setup(
        [this] {
          ++reads;
          return stored;
        },
        [this](const std::string& c) { saved.push_back(c); });
  }
  ABCohortsDef def;
  ToolkitABCohortProvider* provider = nullptr;
  std::optional<std::string> stored;
  std::vector<std::string> saved;
  int reads = 0;
};

TEST_F(ToolkitABCohortProviderTest, DrawGivesEachCohortTheSameShareAndNoneAfterTheLast) {
  struct Case {
    double r;
    const char* cohort;
  };
  // Upper borders are inclusive: 0.25 is still Control and 0.75 is still B. For example, 0.6 lies
  // above 0.5, the end of A, and so falls to B, while 0.8 is past the last share and gives an
  // empty name.
  const Case cases[] = {{0.1, "Control"}, {0.25, "Control"}, {0.3, "A"}, {0.6, "B"}, {0.75, "B"}, {0.8, ""}, {0.0, "Control"}};
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(c.r, &def), c.cohort) << c.r;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("[info] Draw cohort result : ") + c.cohort});
  }
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(&def), (std::vector<std::string>{"Control", "A", "B"}));
  EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(0.5, nullptr), "");
}

TEST_F(ToolkitABCohortProviderTest, StoredCohortIsReadOnceAndKept) {
  SetupStore("B");
  EXPECT_EQ(provider->GetPlayerCohort(), "B");
  EXPECT_EQ(provider->GetPlayerCohort(), "B");
  // The second call is answered from memory, without going back to storage.
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[info] Saved cohort was : B"});
  SetupStore("A");  // Setup forgets the current cohort
  EXPECT_EQ(provider->GetPlayerCohort(), "A");
}

TEST_F(ToolkitABCohortProviderTest, MissingOrEmptyStoredCohortDrawsAndStoresOne) {
  // No stored value and a stored empty string must behave alike: both lead to a draw.
  for (std::optional<std::string> initial : {std::optional<std::string>(), std::optional<std::string>("")}) {
    log.Clear();
    saved.clear();
    SetupStore(initial);
    provider->random = Random(7);
    // A second generator with the same seed yields the number the provider is about to draw, so
    // the expected cohort can be worked out without fixing the outcome in the test.
    Random probe(7);
    const double r = probe.NextDouble();
    const std::string expected = r <= 0.25 ? "Control" : r <= 0.5 ? "A" : r <= 0.75 ? "B" : "";
    EXPECT_EQ(provider->GetPlayerCohort(), expected);
    // The result is saved even when the draw gives no cohort, as an empty string.
    EXPECT_EQ(saved, std::vector<std::string>{expected});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[info] Saved cohort was : ", "[info] Draw cohort result : " + expected,
                                                     "[info] New cohort " + expected + " set"}));
  }
}

TEST_F(ToolkitABCohortProviderTest, WithoutSetupItSaysSoAndAnswersNoCohort) {
  EXPECT_EQ(provider->GetPlayerCohort(), "");
  provider->SetCurrentCohort("A");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"[error] Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate",
                                      "[error] Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"}));
  // With no delegate to save through, the cohort is not kept in memory either.
  EXPECT_FALSE(provider->currentCohort.has_value());
  provider->SetCurrentCohort("");
  // Neither the failed calls nor the empty cohort set above may stop a getter assigned later from
  // being asked.
  provider->getSavedCohortDelegate = [] { return std::optional<std::string>("A"); };
  EXPECT_EQ(provider->GetPlayerCohort(), "A");
}

}  // namespace
