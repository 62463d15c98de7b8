// The application controller's economy actions: stat upgrades and free offers, weapon
// unlocks by player level, the weapon wheel's draw, payments and the idle-earning hooks.
// Every action that changes the saved record writes it before it returns.
#include <limits>

#include "engine/core/Time.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "game/toolkit/RandomExtensions.h"

namespace {

// Compares the `type` field alone. IsUpgradeFree and CleanFreeUpgrades both go through it, so an
// offer is found and removed by the same rule.
bool SameOffer(const SavedDataTUType& a, const SavedDataTUType& b) { return a.type == b.type; }

}  // namespace

int64_t AppController::GetCurrencies() { return Record().inventory.GetCount(SavedDataTUType::CURRENCY); }

// A refused payment returns false with no event, so listeners hear only of payments that went
// through. The four item controllers receive this method as their pay callback; Upgrade pays the
// inventory directly and raises the event itself, once the new level is in.
bool AppController::TryPayCost(const SavedDataTU& cost) {
  if (!Record().inventory.PayCost(cost)) return false;
  onCurrenciesChanged.Invoke();
  return true;
}

SavedDataTU AppController::GetLevelCost(const BaseLevelHandler& handler) {
  if (!coreGame || !coreGame->def) return CurrencyCost(0);
  return coreGame->def->GetLevelCost(handler.type, handler.levelIdx);
}

// `free` waives the balance check only: a missing definition or a reached cap still refuses. A
// maxLevel of 0 or less means no cap. With maxLevel 10, index 9 may still be upgraded and index 10
// may not.
bool AppController::CanUpgrade(const BaseLevelHandler* handler, bool free) {
  if (!handler || !coreGame || !coreGame->def) return false;
  const UpgradableLevelsBase* table = coreGame->def->GetLevelsDef(handler->type);
  if (!table) return false;
  if (table->maxLevel > 0 && handler->levelIdx >= table->maxLevel) return false;
  if (free) return true;
  return Record().inventory.HasCost(GetLevelCost(*handler));
}

bool AppController::Upgrade(const SavedDataTUType& type, bool free) {
  BaseLevelHandler* handler = CurrentLevelsHandler.GetLevel(type);
  if (!CanUpgrade(handler, free)) return false;
  SavedData& record = Record();
  if (free) {
    currentFreeUpgrades.clear();  // every offer ends, not only this one
  } else {
    // CanUpgrade has just checked this same cost, priced at the level before the reward below, so
    // the result is not looked at again.
    record.inventory.PayCost(GetLevelCost(*handler));
  }
  // The payment and the new level land in the same write.
  record.inventory.AddReward(handler->type, 1);
  Save();
  // Has to come before the calls below: UpdateIdle reads its rate from CurrentLevelsHandler and
  // would otherwise send the rate of the old level.
  UpdateCurrentLevelsHandler();
  if (coreGame) coreGame->ShowStatUpgrade(type);
  onCurrenciesChanged.Invoke();
  onUpgradesChanged.Invoke();
  onUpgradeStat.Invoke(type);
  UpdateCoreUpgrades();
  UpdateIdle();
  delayRefreshUpgrade = Time::time;
  return true;
}

// A paid upgrade is settled before this returns, and the callback gets Upgrade's result. A free
// one waits for the rewarded video, and the callback then gets whether the video was completed.
void AppController::TryUpgrade(const SavedDataTUType& type, std::function<void(bool)> callback) {
  if (!IsUpgradeFree(type)) {
    const bool done = Upgrade(type, false);
    if (callback) callback(done);
    return;
  }
  Ref<AppController> self(this);
  PublisherSdkHelpers::ShowRewardedVideo([self, type, callback](bool completed) {
    // The video may end after this controller is gone.
    if (completed && self) self->Upgrade(type, true);
    if (callback) callback(completed);
  });
}

bool AppController::IsUpgradeFree(const SavedDataTUType& type) const {
  for (const SavedDataTUType& offer : currentFreeUpgrades) {
    if (SameOffer(offer, type)) return true;
  }
  return false;
}

void AppController::resetDelayRefreshUpgrade() { delayRefreshUpgrade = Time::time; }

// delayRefreshUpgrade holds the time the wait began, or -1 when no wait is running. Upgrade and
// resetDelayRefreshUpgrade start it; this method stops it, either because every stat can be paid
// for or because a draw was made. With a start at 100 and a minimum delay of 30, the draw comes
// once the time is past 130, provided a video is available.
void AppController::UpdateFreeUpgrade() {
  if (delayRefreshUpgrade == -1.0f || !coreGame || !coreGame->def) return;
  if (coreGame->def->freeUpgradeMinPlayerLevel > static_cast<float>(GetPlayerLevel())) return;
  bool everyStatAffordable = true;
  for (const auto& handler : CurrentLevelsHandler.levelsHandlers) {
    // CanUpgrade also answers false for a stat at its cap, so one capped stat is enough to keep
    // the offers possible.
    if (!CanUpgrade(handler.get(), false)) {
      everyStatAffordable = false;
      break;
    }
  }
  if (everyStatAffordable) {
    delayRefreshUpgrade = -1.0f;
    if (!currentFreeUpgrades.empty()) {
      currentFreeUpgrades.clear();
      onUpgradesChanged.Invoke();
    }
    return;
  }
  if (!PublisherSdkHelpers::IsRewardedVideoAvailable(true)) return;
  if (Time::time - delayRefreshUpgrade <= coreGame->def->freeUpgradeMinDelay) return;
  // Stopped before the draw and whatever its outcome: a draw that yields no offer is not repeated
  // until the wait is started again.
  delayRefreshUpgrade = -1.0f;
  DrawFreeUpgrade();
  onUpgradesChanged.Invoke();
}

// Draws only when no offer stands. Each type rolls on its own, so one draw may give several offers
// or none.
void AppController::DrawFreeUpgrade() {
  if (!currentFreeUpgrades.empty() || !coreGame || !coreGame->def) return;
  const CoreDef& def = *coreGame->def;
  for (const SavedDataTUType& type : def.possibleFreeUpgrades) {
    const BaseLevelHandler* handler = CurrentLevelsHandler.GetLevel(type);
    if (!handler || handler->levelIdx < def.freeUpgradeMinStatLevelIdx) continue;
    // Keeps a type listed twice in possibleFreeUpgrades from being offered twice; the second entry
    // can still roll if the first one missed.
    if (IsUpgradeFree(type)) continue;
    if (EconomyRandom().NextDouble() < def.chanceToGetFreeIncrementalUpgrade) currentFreeUpgrades.push_back(type);
  }
}

// Withdraws the offers for stats the player can now pay for and leaves the others standing. No
// event is raised here.
void AppController::CleanFreeUpgrades() {
  if (currentFreeUpgrades.empty()) return;
  for (const auto& handler : CurrentLevelsHandler.levelsHandlers) {
    if (!IsUpgradeFree(handler->type) || !CanUpgrade(handler.get(), false)) continue;
    std::erase_if(currentFreeUpgrades, [&](const SavedDataTUType& offer) { return SameOffer(offer, handler->type); });
  }
}

// Measures progress between the highest unlock level below the player's and the lowest one at or
// above it. With unlocks at 3, 8 and 15, level 5 gives (5 - 3) / (8 - 3) = 0.4 towards the second
// weapon, and level 8 gives 1.0. Before the first unlock the span starts at 0; past the last one
// the answer is a null weapon.
std::pair<const WeaponDef*, float> AppController::GetRatioForNextWeaponUnlock() {
  const int64_t level = GetPlayerLevel();
  int64_t low = 0;
  int64_t high = std::numeric_limits<int64_t>::max();
  const WeaponDef* next = nullptr;
  if (!metaDef) return {nullptr, 0.0f};
  for (const WeaponDef* weapon : metaDef->weapons) {
    if (!weapon) continue;
    const int64_t unlock = weapon->unlockAfterLevel;
    if (unlock >= level && unlock < high) {
      next = weapon;
      high = unlock;
    } else if (unlock < level && low < unlock) {
      low = unlock;
    }
  }
  if (!next) return {nullptr, 0.0f};
  // A weapon unlocking at level 0 while at level 0 has no span to cover: it is reached.
  if (high == low) return {next, 1.0f};
  return {next, static_cast<float>(level - low) / static_cast<float>(high - low)};
}

// Returns a weapon only when its unlock level equals the player's level. Weapons from lower levels
// that are still locked are unlocked and saved on the way without being returned. At level 5, with
// locked weapons at 2 and 5, the first is unlocked quietly and the second is returned. The loop
// stops there, so another weapon at the same level waits for the next call.
const WeaponDef* AppController::TryUnlockWeapon() {
  if (!metaDef) return nullptr;
  for (const WeaponDef* weapon : metaDef->weapons) {
    if (!weapon) continue;
    const int64_t level = GetPlayerLevel();
    if (level < weapon->unlockAfterLevel) continue;
    WeaponsSavedData& data = WeaponController().GetData(*weapon);
    if (data.unlocked) continue;
    data.unlocked = true;
    Save();
    if (level == weapon->unlockAfterLevel) {
      lastRewardWeapon = weapon;
      return weapon;
    }
  }
  return nullptr;
}

const WeaponDef* AppController::GetRandomUnlockedWeapon(const WeaponDef* exclude) {
  const std::vector<const WeaponDef*> list = WeaponController().GetUnlockedList();
  if (list.empty()) return nullptr;
  const auto i = static_cast<std::size_t>(Toolkit::RandomExtensions::ListIndex(EconomyRandom(), list));
  // Steps to the next entry, wrapping at the end. With three weapons and the first excluded, draws
  // 0 and 1 both give the second. With a single weapon, (0 + 1) % 1 is 0, so the excluded one is
  // returned after all.
  if (exclude && list[i] == exclude) return list[(i + 1) % list.size()];
  return list[i];
}

void AppController::UpdateIdle() {
  IdleController* idle = idleController.Get();
  if (!idle || !coreGame || !coreGame->def) return;
  const CoreDef& def = *coreGame->def;
  IdleConf conf;
  conf.minIdleDurationSeconds = def.minIdleDurationSeconds;
  conf.maxIdleDurationSeconds = def.maxIdleDurationSeconds;
  conf.rewardsPerHour = CurrentLevelsHandler.GetFloatValue(def.offlineEarningLevels.Type);
  conf.rewardedVideoMultiplier = def.idleRewardedVideoMultiplier;
  idle->SetConf(conf);
}

bool AppController::CanDoubleIdle() { return PublisherSdkHelpers::IsRewardedVideoAvailable(); }

// The reward is applied before the callback runs, so the caller already finds it in place. The
// idle controller is checked again when the video ends, as it may be gone by then.
void AppController::DoubleIdleRewards(std::function<void(bool)> callback) {
  Ref<IdleController> idle = idleController;
  PublisherSdkHelpers::ShowRewardedVideo(
      [idle, callback](bool completed) {
        if (completed && idle) idle->applyRewardedVideoRewards();
        if (callback) callback(completed);
      },
      "DoubleIdle");
}

// Created on first use and then shared by the free offers and the weapon draw, so each draw moves
// on the sequence the other one reads.
Random& AppController::EconomyRandom() {
  if (!random_) random_ = Random::FromClock();
  return *random_;
}
