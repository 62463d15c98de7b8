// The level controller's followers, pet and pickups: the run's followers placed and paying
// out, the pet set beside the player, and what a picked-up pickup gives.
#include <algorithm>

#include "engine/core/Scene.h"
#include "game/actors/AI.h"
#include "game/actors/Follower.h"
#include "game/actors/FollowerBase.h"
#include "game/actors/FollowerSpawnPos.h"
#include "game/actors/Pet.h"
#include "game/actors/Player.h"
#include "game/actors/Pickup.h"
#include "game/actors/PickupPicker.h"
#include "game/level/CoreController.h"
#include "game/meta/PetDef.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/VibrationManager.h"
#include "game/weapons/WeaponHandler.h"

namespace {

void SmallVibration() { Toolkit::VibrationManager::Vibrate(Toolkit::VibrationManager::VibrationType::SMALL); }

}  // namespace

// The pickup's qty means coins for one type and growth steps for the other. Its transform goes
// along as the origin of the win, and a null pickup gives nothing, not even the vibration.
void CoreController::OnPickPickup(Pickup* pickup) {
  if (!pickup) return;
  SmallVibration();
  switch (pickup->type) {
    case PickupType::PT_COIN:
      WinCurrency(pickup->qty, &pickup->transform());
      break;
    case PickupType::PT_WEAPON_SIZE_UP:
      // Each step grows the weapon and announces itself: a qty of 3 gives three SizeUp calls and
      // three events. The weapon is looked up anew each time, and the event fires even when none
      // is held.
      for (int32_t i = 0; i < pickup->qty; ++i) {
        if (Weapon* weapon = PlayerWeapon()) weapon->SizeUp();
        onWeaponSizeUp.Invoke();
      }
      break;
  }
}

void CoreController::CreatePet() {
  // Cleared before the checks, so that an early return leaves the run without a pet instead of
  // keeping the previous one.
  CurrentPet = nullptr;
  Node* cont = dynamicCont.Get();
  Player* player = CurrentPlayer.Get();
  Node* prefab = petDef ? petDef->petPrefab.Get() : nullptr;
  Pet* prefabPet = prefab ? prefab->GetComponent<Pet>() : nullptr;
  if (!cont || !player || !prefabPet) return;
  // The delta is subtracted in world space: a player at z 10 with a delta of z 2 puts the pet at z
  // 8. The point is then converted to the container's local space for the instantiation.
  const Vector3 at = player->transform().Position() - Def().petStartDelta;
  Pet* pet = Toolkit::PoolsManager::InstantiatePrefab(*prefabPet, cont, cont->transform.InverseTransformPoint(at),
                                                      Quaternion::Identity(), true);
  if (!pet) return;
  CurrentPet = pet;
  pet->Setup(*player);
}

// Needs the level and the player built first: spawn points are searched under levelRoot, and the
// player makes room for each follower.
void CoreController::SetupFollowers() {
  FollowerToSave = 0;
  Node* root = levelRoot.Get();
  Node* cont = dynamicCont.Get();
  Node* prefab = Def().followerPrefab.Get();
  Follower* prefabFollower = prefab ? prefab->GetComponent<Follower>() : nullptr;
  if (!root || !cont || !prefabFollower) return;
  std::vector<FollowerSpawnPos*> points;
  root->GetComponentsInChildren(points);
  for (FollowerSpawnPos* point : points) {
    Follower* follower = Toolkit::PoolsManager::InstantiatePrefab(*prefabFollower, cont, {}, {}, true);
    if (!follower) continue;
    follower->transform().SetPositionAndRotation(point->transform().Position(), point->transform().Rotation());
    follower->Setup(Def());
    // The handlers look the follower up through this Ref when they fire, and do nothing if it no
    // longer resolves.
    const Ref<Follower> ref = follower;
    follower->onStartFollow.Subscribe(this, [this, ref] {
      if (Follower* f = ref.Get()) OnFollowerFollow(*f);
    });
    follower->onConvert.Subscribe(this, [this, ref] {
      if (Follower* f = ref.Get()) OnFollowerConvert(*f);
    });
    if (Character* charac = follower->Charac.Get()) {
      charac->onReachTarget.Subscribe(this, [this, ref] {
        if (Follower* f = ref.Get()) OnFollowerReachTarget(*f);
      });
    }
    if (Player* player = CurrentPlayer.Get()) player->MakeRoomFor(*follower);
    FollowerToSave += 1;
    if (FollowerBase* base = point->followerBase.Get()) base->SetFollower(*follower);
  }
  // Room for every follower to reach the finish, so that saving one in play allocates nothing.
  FollowerSaved.reserve(static_cast<std::size_t>(std::max(FollowerToSave, 0)));
}

void CoreController::OnFollowerFollow(Follower& follower) {
  SmallVibration();
  WinCurrency(Def().currencyPerFollower, &follower.transform());
}

// The new enemy joins CurrentAIs through CreateAi, so the section is not cleaned until it dies
// too. The follower goes even when no enemy could be created, and goes last because its position
// and facing are read first.
void CoreController::OnFollowerConvert(Follower& follower) {
  SmallVibration();
  if (AI* ai = CreateAi(follower.transform().Position(), nullptr, false)) {
    if (Character* charac = ai->Charac()) {
      charac->Fall(follower.transform().Forward());
      charac->CanMove = true;
    }
  }
  Destroy(&follower.node());
}

void CoreController::OnFollowerReachTarget(Follower& follower) {
  // With three sections, indices 0 and 1 only test for the section's end; index 2 saves the
  // follower. The cast keeps an empty level at -1 instead of wrapping around.
  if (CurrentSectionIndex < static_cast<int32_t>(currentLevel.size()) - 1) {
    CheckEndSection();
    return;
  }
  // A follower pushed off the finish and walking back on is saved once.
  if (std::find(FollowerSaved.begin(), FollowerSaved.end(), &follower) != FollowerSaved.end()) return;
  IncScore(Def().followerReachEndScore, &follower.transform(), ScoreType::FOLLOWER_SAVED);
  FollowerSaved.push_back(&follower);
  if (Character* charac = follower.Charac.Get()) charac->SetWinner();
  SmallVibration();
  // Paid on top of the same amount given when the follower joined.
  WinCurrency(Def().currencyPerFollower, &follower.transform());
}
