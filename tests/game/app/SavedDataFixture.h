#pragma once
// A scene with fault-injecting storage over the temporary data folder, and direct file
// access that bypasses it, for tests of the saved record and its controllers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/FaultyStorage.h"
#include "engine/platform/Platform.h"
#include "game/app/SavedDataController.h"
#include "tests/support/SceneFixture.h"

class SavedDataFixture : public SceneFixture {
 protected:
  static constexpr const char* FILE_NAME = "save.json";
  static constexpr const char* FRESH_TEXT =
      R"({"inventory":{"keys":[],"values":[]},"currentSkin":"","playerSkinData":[],"currentWeapon":"",)"
      R"("weaponsData":[],"currentVictoryDance":"","playerVictoryDanceData":[],"currentPet":"","petData":[],)"
      R"("spinWheelLeft":0,"lastIdleGetTime":-1,"currentMissions":{"missionBatchStartDate":-1,)"
      R"("currentMissionBatch":[],"batchSeen":false},"vibrationEnabled":true,"soundsEnabled":false,)"
      R"("joystickEnabled":false})";

  SavedDataFixture() {
    auto owned = std::make_unique<FaultyStorage>(dataDir.Path());
    storage = owned.get();
    Platform::Set(std::unique_ptr<Storage>(std::move(owned)));
  }
  ~SavedDataFixture() override { Platform::Shutdown(); }

  // A controller as a designer would set it up; not attached to the scene.
  std::unique_ptr<SavedDataController> NewController() {
    auto c = std::make_unique<SavedDataController>();
    c->dataPath = FILE_NAME;
    return c;
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dataDir.File(name), std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(dataDir.File(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool FileExists(const std::string& name) { return std::filesystem::exists(dataDir.File(name)); }

  FaultyStorage* storage = nullptr;  // owned by Platform
};
