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
#include "game/app/AppController.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "game/app/SavedDataController.h"
#include "game/level/CoreController.h"
#include "tests/game/level/CoreControllerRig.h"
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

  // The application's main objects wired as the scene wires them, left inactive so a test
  // can add what it needs before Awake runs: "App" with the saved data and application
  // controllers, "App/Core" with the level controller, and a "Dynamic" container.
  Node* MakeAppRig(const CoreDef& def, const MetaDef* meta, SavedDataController*& saved,
                   AppController*& appController, CoreController*& core) {
    Node* app = MakeNode("App");
    app->SetActive(false);
    saved = app->AddComponent<SavedDataController>();
    saved->dataPath = FILE_NAME;
    appController = app->AddComponent<AppController>();
    core = CoreControllerRig::Add(*scene, &def, app);
    appController->coreGame = core;
    appController->savedDataController = saved;
    appController->metaDef = meta;
    return app;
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
  // The record as the saved file holds it; a file that does not parse fails the test.
  SavedData OnDisk() {
    SavedData r;
    std::string error;
    EXPECT_TRUE(PersitantDataUtils::FromText(ReadFile(FILE_NAME), r, error)) << error;
    return r;
  }

  FaultyStorage* storage = nullptr;  // owned by Platform
};
