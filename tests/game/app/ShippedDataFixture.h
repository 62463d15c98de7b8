#pragma once
// A scene fixture over the shipped designer data, loaded as the game loads it: every game
// type registered, every asset under the shipped folder in `db`.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ShippedAssets.h"

class ShippedDataFixture : public SceneFixture {
 protected:
  ShippedDataFixture() {
    RegisterGameTypes();
    const ::testing::AssertionResult result = LoadShippedAssets(db);
    loaded = static_cast<bool>(result);
    EXPECT_TRUE(result);
  }
  // The scene's copies use the database's assets: they go first.
  ~ShippedDataFixture() override {
    loop.reset();
    scene.reset();
  }

  AssetDatabase db;
  bool loaded = false;
};
