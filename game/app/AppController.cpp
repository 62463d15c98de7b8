/*
 * Connects the level, the missions and the idle rewards to the saved record. AwakeInstance loads
 * the record and subscribes; Start then calls Quit, which asks the level for a fresh run that Go
 * sets off. A win returns through OnGameEnded, which advances the level and fires onLevelCleared,
 * and a loss through OnGameOver. Stat levels flow from the record into CurrentLevelsHandler and
 * from there into the level, so the handler has to be refreshed before UpdateCoreUpgrades.
 */
#include "game/app/AppController.h"

#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/actors/AI.h"
#include "game/app/AppSettings.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/meta/MissionsController.h"
#include "game/toolkit/VibrationManager.h"

AppController::AppController() = default;

void AppController::Reflect(Reflector<AppController>& r) {
  r.Field("coreGame", &AppController::coreGame)
      .Field("savedDataController", &AppController::savedDataController)
      .Field("missionsController", &AppController::missionsController)
      .Field("idleController", &AppController::idleController)
      .Field("metaDef", &AppController::metaDef);
}

AppController::~AppController() = default;

SavedData& AppController::Record() {
  // The scene has to set this reference: Save and ResetData use it without a test of their own.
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
    // Drawing offers during play then adds to a list that has room for all of them.
    if (core->def) currentFreeUpgrades.reserve(core->def->possibleFreeUpgrades.size());
    if (InputController* input = core->inputController.Get()) {
      // The settings are looked up at each call, so they need not exist yet when this is set;
      // without them the answer is false.
      input->joystickSetting = [] {
        AppSettings* settings = AppSettings::Instance();
        return settings && settings->JoystickEnabled();
      };
    }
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
    ConnectMissions(*missions);
  }
}

void AppController::ConnectMissions(MissionsController& missions) {
  // Set before the Ready test, so unlock questions are answered even when no play events get
  // connected. Any type other than CHARACTER_UNLOCKED is looked up among the weapons.
  missions.isItemUnlocked = [this](MissionUnlockType type, const std::string& id) {
    return type == MissionUnlockType::CHARACTER_UNLOCKED ? PlayerSkinController().IsUnlocked(id)
                                                          : WeaponController().IsUnlocked(id);
  };
  if (!missions.Ready()) return;
  MissionsController* m = &missions;
  if (CoreController* core = coreGame.Get()) {
    core->onAiKilled.Subscribe(m, [m](AI* enemy) {
      // The level controller names each enemy like its template.
      m->CountEnemyKilled(!enemy ? std::string() : m->enemyName ? m->enemyName(*enemy) : enemy->node().Name());
    });
    core->onWinCurrency.Subscribe(m, [m](int32_t amount, Transform*) {
      m->IncrementCondition(MissionType::WIN_X_CURRENCIES_INGAME, amount, "");
    });
    core->onWeaponSizeUp.Subscribe(m, [m] { m->IncrementCondition(MissionType::GET_X_WEAPON_UPGRADE, 1, ""); });
    core->onSectionCleaned.Subscribe(m, [m] { m->IncrementCondition(MissionType::CLEAR_X_SECTIONS, 1, ""); });
    core->onTriggerTrap.Subscribe(m, [m] { m->IncrementCondition(MissionType::USE_X_TRAPS, 1, ""); });
  }
  onLevelCleared.Subscribe(m, [this, m] {
    CoreController* core = coreGame.Get();
    const Section* last = core ? core->CurrentSection() : nullptr;
    const WeaponDef* weapon = WeaponController().GetCurrent();
    const PlayerSkinDef* skin = PlayerSkinController().GetCurrent();
    // OnGameEnded has already advanced the level when this runs, so GetPlayerLevel would give the
    // next one here. No current section counts as one without waves, and a missing weapon or skin
    // as an empty name.
    m->CountLevelWon(last && last->HasWaves(), weapon ? weapon->Name() : std::string(),
                     skin ? skin->Name() : std::string());
  });
}

void AppController::Start() {
  Log::Info("Start Game", this);
  UpdateIdle();
  Quit();
}

void AppController::Update() {
  if (needRestart) {
    // The flag is cleared only afterwards, so a request raised during this restart is absorbed by
    // it.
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
  // This only updates the handler; a level already built gets the new values through
  // UpdateCoreUpgrades.
  CurrentLevelsHandler.RefreshAll(coreGame ? coreGame->def : nullptr, Record().inventory);
}

void AppController::UpdateCoreUpgrades() {
  if (coreGame) coreGame->UpdateUpgrades(CurrentLevelsHandler);
}

void AppController::WinCurrencies(int32_t count) {
  Record().inventory.AddReward(SavedDataTUType::CURRENCY, count);
  Save();
  // Offers are cleared before the event, so listeners that redraw on a new balance do not see the
  // old ones.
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
  // The level is read from the record here, so a Quit after a win builds the next level and one
  // after a loss the same level again.
  if (coreGame) coreGame->Warmup(GetPlayerLevel());
}

void AppController::Restart() {
  Quit();
  if (coreGame) coreGame->Go();
}

void AppController::ResetData() {
  Platform::GetKeyValueStore().DeleteAll();
  // The record is reset before anything is announced, so listeners read the new values. The
  // handler is refreshed after the first two events but before onUpgradesChanged, and Quit comes
  // last so that the fresh run starts from the reset level and stats.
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
  // Uses the level from before the increase below: with a frequency of 5, level 4 gives 5 % 5 = 0
  // and forces the wheel, level 5 does not. The test for a positive frequency also keeps the
  // remainder from dividing by zero.
  if (frequency > 0 && (level + 1) % frequency == 0) forceWheel = true;
  SavedData& record = Record();
  record.spinWheelLeft = 1;
  record.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
  RegisterBestScore();
  // RegisterBestScore saves only on a new best, so the new level and the spin need this call.
  Save();
  onLevelCleared.Invoke();
}

// LEVEL_IDX stays as it is on a loss; only the score can change the record.
void AppController::OnGameOver() { RegisterBestScore(); }

void AppController::OnWinCurrency(int32_t count, Transform* /*origin*/) { WinCurrencies(count); }

// Nothing is added to the record here, unlike for mission rewards, which go through WinCurrencies.
void AppController::OnIdleRewards(const SavedDataTU& /*unit*/) { onCurrenciesChanged.Invoke(); }

void AppController::OnCollectMissionRewards(int32_t count) { WinCurrencies(count); }
