// The level controller's score side: upgraded stats and items applied to the run, followers
// and pickups paying out, and the two rewarded-video actions of the end screens.
#include <algorithm>

#include "game/actors/Pickup.h"
#include "game/level/CoreController.h"
#include "game/meta/LevelsHandler.h"
#include "game/meta/PlayerVictoryDanceDef.h"
#include "game/services/ab/ABFeatures.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/toolkit/VibrationManager.h"

namespace {

void SmallVibration() { Toolkit::VibrationManager::Vibrate(Toolkit::VibrationManager::VibrationType::SMALL); }

}  // namespace

void CoreController::Respawn() {
  GameStateMachine.SetState(&GS_STARTED);
  if (Character* charac = PlayerCharacter()) {
    charac->Respawn();
    Section* section = CurrentSection();
    SectionTransition* start = section ? section->startTransition.Get() : nullptr;
    if (Node* at = start ? start->playerStart.Get() : nullptr) {
      charac->transform().SetPositionAndRotation(at->transform.Position(), at->transform.Rotation());
    }
    charac->StopMoving();
  }
  onRevive.Invoke();
  ResetTraps();
  RespawnDone = true;
}

void CoreController::MultiplyCurrencies() {
  if (CurrenciesMultiplied) return;
  const int32_t factor = def ? def->currencyMultiplier : 2;
  Player* player = CurrentPlayer.Get();
  WinCurrency(CurrenciesWon * (factor - 1), player ? &player->transform() : nullptr);
  CurrenciesMultiplied = true;
  onMultiplyCoins.Invoke();
}

void CoreController::GiveFever() { UpdateFever(static_cast<float>(NextFeverStartScore)); }

void CoreController::UpdateUpgrades(const LevelsHandler& levels) {
  Toolkit::ABFeaturesController* features = Toolkit::ABFeaturesController::Instance();
  if (!def || !features || !features->IsFeatureActive(ABFeatures::FEAT_INCREMENTAL_UPGRADES)) return;
  PlayerWeaponSizeIncrease = levels.GetFloatValue(def->playerWeaponSizeLevels.Type);
  if (Player* player = CurrentPlayer.Get()) player->SetSizeIncrease(PlayerWeaponSizeIncrease);
  // The gauge content is left alone: the next UpdateFever clamps it to the new capacity.
  NextFeverStartScore =
      def->feverStartScore - static_cast<int32_t>(levels.GetFloatValue(def->playerWeaponFeverFrequencyLevels.Type));
}

void CoreController::SetVictoryDance(const PlayerVictoryDanceDef* item) {
  playerVictoryDef = item;
  if (Player* player = CurrentPlayer.Get(); player && item) player->SetVictory(item->animClip);
}

void CoreController::OnPickPickup(Pickup* pickup) {
  if (!pickup) return;
  SmallVibration();
  switch (pickup->type) {
    case PickupType::PT_COIN:
      WinCurrency(pickup->qty, &pickup->transform());
      break;
    case PickupType::PT_WEAPON_SIZE_UP:
      for (int32_t i = 0; i < pickup->qty; ++i) {
        // The held weapon grows one step here once the player carries weapons.
        onWeaponSizeUp.Invoke();
      }
      break;
  }
}
