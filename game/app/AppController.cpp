#include "game/app/AppController.h"

#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/toolkit/VibrationManager.h"

AppController::AppController() = default;

AppController::~AppController() = default;

SavedData& AppController::Record() {
  assert(savedDataController && "AppController needs its savedDataController set in the scene");
  return savedDataController->SavedData();
}

void AppController::Save() { savedDataController->SaveData(); }

void AppController::AwakeInstance() {
  Application::targetFrameRate = 60;
  Toolkit::VibrationManager::LogEnabled = Application::isDevelopmentRun;
  EnabledCameraDepth(false);
  CurrentLevelsHandler = LevelsHandler(coreGame ? coreGame->def : nullptr);
  UpdateCurrentLevelsHandler();  // first read of the record: loads it
  if (IdleController* idle = idleController.Get()) {
    idle->onRewardsGivenEvent.Subscribe(this, [this](const SavedDataTU& unit) { OnIdleRewards(unit); });
  }
  if (CoreController* core = coreGame.Get()) {
    // Subscribed at creation, before any other listener of the level: on a win the player
    // level is already advanced when later listeners run.
    core->onWarmup.Subscribe(this, [this] { OnGameWarmup(); });
    core->onGameStarted.Subscribe(this, [] {});
    core->onGameOver.Subscribe(this, [this] { OnGameOver(); });
    core->onGameWon.Subscribe(this, [this] { OnGameEnded(); });
    core->onWinCurrency.Subscribe(this, [this](int32_t count, Transform* origin) { OnWinCurrency(count, origin); });
  }
  if (MissionsController* missions = missionsController.Get()) {
    missions->onCollectRewards.Subscribe(this, [this](int32_t count) { OnCollectMissionRewards(count); });
  }
}

void AppController::Start() {
  Log::Info("Start Game", this);
  UpdateIdle();
  Quit();
}

void AppController::Update() {
  if (needRestart) {
    Restart();
    needRestart = false;
  }
  UpdateFreeUpgrade();
}

// ---- player progress ----

int64_t AppController::GetPlayerLevel() { return Record().inventory.GetCount(SavedDataTUType::LEVEL_IDX); }

int64_t AppController::GetBestScore() { return Record().inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT); }

void AppController::RegisterBestScore() {
  if (!coreGame) return;
  int64_t score = coreGame->Score;
  if (score <= GetBestScore()) return;
  Record().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, score);
  Save();
  onBestScoreChanged.Invoke();
}

void AppController::SetLevel(const SavedDataTUType& levelType, int64_t level) {
  Record().inventory.SetCount(levelType, level);
  Save();
}

void AppController::UpdateCurrentLevelsHandler() {
  CurrentLevelsHandler.RefreshAll(coreGame ? coreGame->def : nullptr, Record().inventory);
}

void AppController::UpdateCoreUpgrades() {
  if (coreGame) coreGame->UpdateUpgrades(CurrentLevelsHandler);
}

void AppController::WinCurrencies(int32_t count) {
  Record().inventory.AddReward(SavedDataTUType::CURRENCY, count);
  Save();
  CleanFreeUpgrades();
  onCurrenciesChanged.Invoke();
}

// ---- run control ----

void AppController::Go() {
  if (coreGame) coreGame->Go();
}

void AppController::Quit() {
  ApplyCurrentItems();
  onGameExited.Invoke();
  if (coreGame) coreGame->Warmup(GetPlayerLevel());
}

void AppController::Restart() {
  Quit();
  if (coreGame) coreGame->Go();
}

void AppController::ResetData() {
  Platform::GetKeyValueStore().DeleteAll();
  savedDataController->ResetData();
  onCurrenciesChanged.Invoke();
  onLevelChanged.Invoke();
  UpdateCurrentLevelsHandler();
  UpdateCoreUpgrades();
  UpdateIdle();
  onUpgradesChanged.Invoke();
  Quit();
}

void AppController::EnabledCameraDepth(bool enable) {
  // The game camera's depth texture and the "DEPTH_PASS" keyword follow this once the
  // camera controller exists.
  cameraDepth_ = enable;
}

// ---- level hooks ----

void AppController::OnGameWarmup() { UpdateCoreUpgrades(); }

void AppController::OnGameEnded() {
  int64_t level = GetPlayerLevel();
  int32_t frequency = metaDef ? metaDef->wheelFrequency : 0;
  if (frequency > 0 && (level + 1) % frequency == 0) forceWheel = true;
  SavedData& record = Record();
  record.spinWheelLeft = 1;
  record.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
  RegisterBestScore();
  Save();
  onLevelCleared.Invoke();
}

void AppController::OnGameOver() { RegisterBestScore(); }

void AppController::OnWinCurrency(int32_t count, Transform* /*origin*/) { WinCurrencies(count); }

void AppController::OnIdleRewards(const SavedDataTU& /*unit*/) { onCurrenciesChanged.Invoke(); }

void AppController::OnCollectMissionRewards(int32_t count) { WinCurrencies(count); }
