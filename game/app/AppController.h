#pragma once
// The scene's root behaviour, alive as long as the application: owns the saved record
// (through the saved-data controller) and the player's stat levels, decides which level is
// played, turns the outcome of a run into saved progress and announces meta-game changes
// to the menus. Every change of the record is saved: at the end of the frame that made it,
// or at once outside a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/app/MetaDef.h"
#include "game/app/SavedDataController.h"
#include "game/meta/CustomizableController.h"
#include "game/meta/CustomizableDataBase.h"
#include "game/meta/LevelsHandler.h"
#include "game/meta/SavedDataTU.h"
#include "game/toolkit/UniqueInstance.h"

class CoreController;
class IdleController;
class MissionsController;

class AppController : public Toolkit::UniqueInstance<AppController> {
 public:
  template <class D, class S>
  using ItemController = Toolkit::CustomizableController<D, S, SavedData, SavedDataController>;
  using WeaponItems = ItemController<WeaponDef, WeaponsSavedData>;
  using SkinItems = ItemController<PlayerSkinDef, PlayerSkinData>;
  using DanceItems = ItemController<PlayerVictoryDanceDef, PlayerVictoryDanceData>;
  using PetItems = ItemController<PetDef, PetData>;

  AppController();
  ~AppController() override;

  // Designer-set references.
  Ref<CoreController> coreGame;
  Ref<SavedDataController> savedDataController;
  Ref<MissionsController> missionsController;  // optional
  Ref<IdleController> idleController;          // optional
  const MetaDef* metaDef = nullptr;

  Event<> onGameExited;
  Event<> onCurrenciesChanged;
  Event<> onLevelChanged;
  Event<> onLevelCleared;
  Event<> onBestScoreChanged;
  Event<> onUpgradesChanged;
  Event<const SavedDataTUType&> onUpgradeStat;
  Event<> onCohortChanged;  // the cohort never changes while running: never fired

  // Free offers and the weapon wheel. Made on the first draw, so that a seeded run's other
  // generators, made as the scene is built, keep the seeds they had before this one existed.
  Random& EconomyRandom();
  std::optional<Random> random_;
  bool needRestart = false;  // restart the run on the next frame
  bool forceWheel = false;   // the main menu opens the weapon wheel
  LevelsHandler CurrentLevelsHandler;
  std::vector<SavedDataTUType> currentFreeUpgrades;
  float delayRefreshUpgrade = -1.0f;
  const WeaponDef* lastRewardWeapon = nullptr;  // the last weapon unlocked as a level reward
  // Development runs (--weapon): every run starts with this weapon instead of the chosen one.
  static inline const WeaponDef* devWeapon = nullptr;

  // The four kinds of unlockable items, each built on first use.
  WeaponItems& WeaponController();
  SkinItems& PlayerSkinController();
  DanceItems& VictoryDanceController();
  PetItems& PetController();

  // Player progress.
  int64_t GetPlayerLevel();
  int64_t GetBestScore();
  // Stores the run's score when strictly higher than the best, saves and announces it.
  void RegisterBestScore();
  void SetLevel(const SavedDataTUType& levelType, int64_t level);
  void UpdateCurrentLevelsHandler();
  void UpdateCoreUpgrades();
  // Banks currency at once: adds, saves, then announces.
  void WinCurrencies(int32_t count);

  // Run control.
  void Go();
  // Back to the menu with a fresh run of the player level, built at once.
  void Quit();
  void Restart();
  // Testers' reset of every stored thing, then a fresh run.
  void ResetData();
  void EnabledCameraDepth(bool enable);
  void ToggleCameraDepth() { EnabledCameraDepth(!cameraDepth_); }
  void SetPlayerCohort() {}

  // Economy actions. Each one that changes the record writes it before returning.
  int64_t GetCurrencies();
  // Pays from the inventory and announces it; does not save: the caller does, together
  // with what was paid for.
  bool TryPayCost(const SavedDataTU& cost);
  SavedDataTU GetLevelCost(const BaseLevelHandler& handler);
  bool CanUpgrade(const BaseLevelHandler* handler, bool free);
  bool Upgrade(const SavedDataTUType& type, bool free);
  // A stat offered for free costs a rewarded video; the callback hears whether the video
  // completed. Otherwise it hears the result of a paid upgrade at once.
  void TryUpgrade(const SavedDataTUType& type, std::function<void(bool)> callback);
  bool IsUpgradeFree(const SavedDataTUType& type) const;
  void resetDelayRefreshUpgrade();
  void UpdateFreeUpgrade();
  void DrawFreeUpgrade();
  void CleanFreeUpgrades();
  // The next weapon unlocked by level and the progress towards it from the last one
  // passed; (null, 0) when none is left.
  std::pair<const WeaponDef*, float> GetRatioForNextWeaponUnlock();
  // Unlocks every weapon whose level is reached; answers the one unlocked exactly at the
  // player level, or null.
  const WeaponDef* TryUnlockWeapon();
  // Null only when no weapon is unlocked.
  const WeaponDef* GetRandomUnlockedWeapon(const WeaponDef* exclude = nullptr);
  void UpdateIdle();
  bool CanDoubleIdle();
  void DoubleIdleRewards(std::function<void(bool)> callback);

  void Start() override;
  void Update() override;

  static void Reflect(Reflector<AppController>& r);

 protected:
  void AwakeInstance() override;

 private:
  SavedData& Record();
  void Save();
  void ApplyCurrentItems();
  void OnGameWarmup();
  void OnGameEnded();
  void OnGameOver();
  void OnWinCurrency(int32_t count, Transform* origin);
  void OnIdleRewards(const SavedDataTU& unit);
  void OnCollectMissionRewards(int32_t count);
  // Hands the missions the play events they count and the unlocked items they ask about.
  void ConnectMissions(MissionsController& missions);

  bool cameraDepth_ = false;
  std::unique_ptr<WeaponItems> _weaponController;
  std::unique_ptr<SkinItems> _playerSkinController;
  std::unique_ptr<DanceItems> _victoryDanceController;
  std::unique_ptr<PetItems> _petController;
};
