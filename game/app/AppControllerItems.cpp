// The application controller's four unlockable-item controllers and the re-apply of the
// current items before every run.
#include <cassert>

#include "game/app/AppController.h"
#include "game/level/CoreController.h"

namespace {

// The catalogue lambdas below return references, so the case without metaDef needs lists that live
// as long as the program; a temporary would dangle.
const std::vector<const WeaponDef*> NO_WEAPONS;
const std::vector<const PlayerSkinDef*> NO_SKINS;
const std::vector<const PlayerVictoryDanceDef*> NO_DANCES;
const std::vector<const PetDef*> NO_PETS;

}  // namespace

// Built on the first call and kept. The lambdas capture `this` and look up metaDef and coreGame
// each time they run, so a later change to either is seen without rebuilding the controller.
AppController::WeaponItems& AppController::WeaponController() {
  if (!_weaponController) {
    assert(savedDataController && "AppController needs its savedDataController set in the scene");
    _weaponController = std::make_unique<WeaponItems>(
        *savedDataController,
        [this]() -> const std::vector<const WeaponDef*>& { return metaDef ? metaDef->weapons : NO_WEAPONS; },
        [](SavedData& r) { return r.currentWeapon; }, [](SavedData& r, const std::string& id) { r.currentWeapon = id; },
        [](SavedData& r) -> std::vector<WeaponsSavedData>& { return r.weaponsData; },
        [this](const WeaponDef* def) {
          // Without a running level there is nothing to equip; ApplyCurrentItems hands the choice
          // over later.
          if (!coreGame) return;
          // devWeapon replaces only what the level is given. The saved choice goes through the
          // setter lambda above, which never sees devWeapon.
          coreGame->SetWeapon(devWeapon ? devWeapon : def);
          // The stat levels are handed over again after each weapon change; the other three item
          // kinds set their item and nothing more.
          coreGame->UpdateUpgrades(CurrentLevelsHandler);
        },
        [this](const SavedDataTU& cost) { return TryPayCost(cost); });
  }
  return *_weaponController;
}

// Wired like WeaponController, with the skin fields of the record. Purchases go through
// TryPayCost, so a paid skin raises onCurrenciesChanged.
AppController::SkinItems& AppController::PlayerSkinController() {
  if (!_playerSkinController) {
    assert(savedDataController && "AppController needs its savedDataController set in the scene");
    _playerSkinController = std::make_unique<SkinItems>(
        *savedDataController,
        [this]() -> const std::vector<const PlayerSkinDef*>& { return metaDef ? metaDef->skins : NO_SKINS; },
        [](SavedData& r) { return r.currentSkin; }, [](SavedData& r, const std::string& id) { r.currentSkin = id; },
        [](SavedData& r) -> std::vector<PlayerSkinData>& { return r.playerSkinData; },
        [this](const PlayerSkinDef* def) {
          if (coreGame) coreGame->SetPlayerSkin(def);
        },
        [this](const SavedDataTU& cost) { return TryPayCost(cost); });
  }
  return *_playerSkinController;
}

// The same wiring for dances: the record keeps the current one by id, and the level is told only
// while coreGame is set.
AppController::DanceItems& AppController::VictoryDanceController() {
  if (!_victoryDanceController) {
    assert(savedDataController && "AppController needs its savedDataController set in the scene");
    _victoryDanceController = std::make_unique<DanceItems>(
        *savedDataController,
        [this]() -> const std::vector<const PlayerVictoryDanceDef*>& {
          return metaDef ? metaDef->victoryDances : NO_DANCES;
        },
        [](SavedData& r) { return r.currentVictoryDance; },
        [](SavedData& r, const std::string& id) { r.currentVictoryDance = id; },
        [](SavedData& r) -> std::vector<PlayerVictoryDanceData>& { return r.playerVictoryDanceData; },
        [this](const PlayerVictoryDanceDef* def) {
          if (coreGame) coreGame->SetVictoryDance(def);
        },
        [this](const SavedDataTU& cost) { return TryPayCost(cost); });
  }
  return *_victoryDanceController;
}

// The same wiring for pets, and savedDataController is again needed at the first call because the
// controller takes a reference to it.
AppController::PetItems& AppController::PetController() {
  if (!_petController) {
    assert(savedDataController && "AppController needs its savedDataController set in the scene");
    _petController = std::make_unique<PetItems>(
        *savedDataController,
        [this]() -> const std::vector<const PetDef*>& { return metaDef ? metaDef->pets : NO_PETS; },
        [](SavedData& r) { return r.currentPet; }, [](SavedData& r, const std::string& id) { r.currentPet = id; },
        [](SavedData& r) -> std::vector<PetData>& { return r.petData; },
        [this](const PetDef* def) {
          if (coreGame) coreGame->SetPet(def);
        },
        [this](const SavedDataTU& cost) { return TryPayCost(cost); });
  }
  return *_petController;
}

namespace {

// Sets the item that is already current once more, so that the apply lambda given to its
// controller passes it to coreGame. One template serves the four controllers because they share
// GetCurrent and SetCurrentValue.
template <class Items>
void Reapply(Items& items) {
  // An empty list (no designer data) has nothing to apply.
  if (const auto* current = items.GetCurrent()) items.SetCurrentValue(*current);
}

}  // namespace

// coreGame has to be set before this call: the apply lambdas skip their work without it, and the
// new run would get none of the items. It also builds any controller not yet in use.
void AppController::ApplyCurrentItems() {
  Reapply(WeaponController());
  Reapply(VictoryDanceController());
  Reapply(PlayerSkinController());
  Reapply(PetController());
}
