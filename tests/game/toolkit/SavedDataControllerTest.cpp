#include <gtest/gtest.h>

#include "tests/game/app/SavedDataFixture.h"

namespace {

class SavedDataBuildTest : public SavedDataFixture {
 protected:
  ~SavedDataBuildTest() override { SavedDataController::deferBuildSaves = false; }
};

// The game's runner defers the saves of its scene's build: the fresh record and the build's
// changes reach the file in one write, at the end of the first frame; after that a save
// outside a frame writes at once again.
TEST_F(SavedDataBuildTest, SavesWhileTheSceneIsBuiltAreWrittenOnceWithTheFirstFrame) {
  SavedDataController::deferBuildSaves = true;
  Node* app = MakeNode("App");
  app->SetActive(false);
  auto* saved = app->AddComponent<SavedDataController>();
  saved->dataPath = FILE_NAME;
  app->SetActive(true);
  saved->SavedData().spinWheelLeft = 2;  // loads the fresh record, whose write waits too
  saved->SaveData();
  saved->SaveData();
  EXPECT_FALSE(FileExists(FILE_NAME));
  Step();
  EXPECT_EQ(storage->Reached(StorageStep::RENAME), 1);
  EXPECT_EQ(OnDisk().spinWheelLeft, 2);

  saved->SavedData().spinWheelLeft = 3;
  saved->SaveData();
  EXPECT_EQ(OnDisk().spinWheelLeft, 3);
}

}  // namespace
