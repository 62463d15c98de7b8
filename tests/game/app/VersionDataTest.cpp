/*
 * Checks the strings and the number built from a version record, first on one filled by hand and
 * then on the record built into the program, and that saving a record from the game only logs.
 */
#include <gtest/gtest.h>

#include "game/app/VersionData.h"
#include "game/app/VersionUtils.h"
#include "tests/support/LogCapture.h"

namespace {

using Toolkit::VersionData;
using Toolkit::VersionUtils;

TEST(VersionDataTest, FormatsEveryVersionString) {
  VersionData v;
  EXPECT_EQ(v.GetFullDebugVersion(), "0.1.1-0-local-unknown");  // a fresh record
  v.VersionMajor = 2;
  v.VersionMinor = 3;
  v.VersionBuild = 45;
  // Major counts millions and minor thousands: 2 * 1000000 + 3 * 1000 + 45 = 2003045. Minor and
  // build must stay below 1000 for codes to keep the order of versions.
  EXPECT_EQ(v.GetVersionCode(), 2003045);
  EXPECT_EQ(v.GetVersionLongName(), "2.3.45");
  EXPECT_EQ(v.GetVersionName(), "2.3");
  EXPECT_EQ(v.GetSourceVersion(), "local-unknown");
  v.CloudBuildNumber = 812;
  v.Branch = "release/2.3";
  v.CommitId = "9f1c2ab";
  EXPECT_EQ(v.GetSourceVersion(), "release/2.3-9f1c2ab");
  EXPECT_EQ(v.GetFullDebugVersion(), "2.3.45-812-release/2.3-9f1c2ab");
}

TEST(VersionDataTest, TheBuiltInRecordCarriesTheBuildsValues) {
  const VersionData& v = VersionUtils::GetVersionData();
  EXPECT_EQ(v.Name(), "Version");
  // Each call returns the same object, so a reference to it can be kept.
  EXPECT_EQ(&v, &VersionUtils::GetVersionData());
  EXPECT_EQ(v.GetVersionLongName(), GALE_PROJECT_VERSION);  // project(Gale VERSION ...)
  EXPECT_FALSE(v.Branch.empty());
  EXPECT_FALSE(v.CommitId.empty());
  EXPECT_EQ(v.GetVersionCode(), v.VersionMajor * 1000000 + v.VersionMinor * 1000 + v.VersionBuild);
}

TEST(VersionDataTest, SavingFromTheGameOnlyLogsAnError) {
  LogCapture log;
  VersionData v;
  VersionUtils::SaveVersionData(v);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"[error] SaveVersionData should be called only in editor (nothing done outside editor)"});
}

}  // namespace
