/*
 * Finds the shipped data folder and reads from it: all of it into a database, one file as text, or
 * a folder's files as texts. The three readers take their root from the same lookup.
 */
#include "tests/support/ShippedAssets.h"

#include <cstdlib>
#include <filesystem>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Json.h"

namespace fs = std::filesystem;

std::string ShippedAssetsDir() {
  // The build names the source tree's assets, so a test finds them from any working folder.
  const char* dir = std::getenv("GALE_ASSETS");
  // A variable set to nothing counts as unset.
  return dir && *dir ? dir : GALE_TEST_ASSETS_DIR;
}

::testing::AssertionResult LoadShippedAssets(AssetDatabase& db) {
  const std::string dir = ShippedAssetsDir();
  if (db.LoadAll(dir)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the shipped data in " << dir << " does not load: "
                                       << ::testing::PrintToString(db.Errors());
}

std::string ShippedText(const std::string& assetPath) {
  const std::string file = ShippedAssetsDir() + "/" + assetPath + ".json";
  std::string text, error;
  // The failure does not stop the test; the caller still gets the text.
  EXPECT_TRUE(ReadTextFile(file, text, error)) << error;
  return text;
}

std::vector<std::pair<std::string, std::string>> ShippedTexts(const std::string& folder) {
  const fs::path root = ShippedAssetsDir();
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  // Listing errors land in `ec`, end the loop and fail the check after it.
  for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string text, error;
    EXPECT_TRUE(ReadTextFile(it->path().string(), text, error)) << error;
    // `sections/Arena.json` under the root becomes `sections/Arena`, with forward slashes on any
    // platform.
    files.emplace_back(fs::relative(it->path(), root).replace_extension().generic_string(), std::move(text));
  }
  EXPECT_FALSE(ec) << "cannot list " << (root / folder).string() << ": " << ec.message();
  return files;
}
