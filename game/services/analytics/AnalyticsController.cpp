/*
 * Turns game events into analytics and publisher SDK calls. Start subscribes to the core game and
 * to the application controller, each only if it is found, and the reports then run from those
 * callbacks, apart from the weapon-wheel respin, which is called directly. Handlers read the core
 * game's counters at the moment of the event; the one tally kept here is the number of saved
 * followers. Names with a varying suffix mostly go through one shared buffer, so each must be used
 * before the next is spelt.
 */
#include "game/services/analytics/AnalyticsController.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/platform/Platform.h"
#include "game/app/AppController.h"
#include "game/app/VersionUtils.h"
#include "game/level/CoreController.h"
#include "game/meta/SavedDataTUType.h"

namespace {
// Share of a target that was reached: 3 of 4 gives 0.75. A level with nothing to kill or save
// counts as fully done, which also avoids dividing by zero.
float Ratio(int32_t done, int32_t total) {
  return total < 1 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

// Empty when no section is current; the event name then ends at its prefix, as in "RV:Revive:".
std::string_view SectionName(const CoreController& core) {
  const Section* section = core.CurrentSection();
  return section ? std::string_view(section->node().Name()) : std::string_view();
}
}  // namespace

template <class T>
std::string_view AnalyticsController::EventName(std::string_view prefix, const T& suffix) {
  // Assigning reuses the buffer's capacity, so a name within the reserved length needs no
  // allocation. Two calls in one argument list would overwrite the first name before it is read.
  eventName_.assign(prefix);
  fmt::format_to(std::back_inserter(eventName_), "{}", suffix);
  return eventName_;
}

CoreController* AnalyticsController::Core() const { return app ? app->coreGame.Get() : nullptr; }

void AnalyticsController::Start() {
  eventName_.reserve(64);  // longer than any event name spelt in play
  if (CoreController* core = Core()) {
    // The handlers use Core() without a null check, relying on being subscribed only when a core
    // game was found here.
    core->onGameStarted.Subscribe(this, [this] { OnGameStarted(); });
    core->onGameOver.Subscribe(this, [this] { OnGameOver(); });
    core->onGameWon.Subscribe(this, [this] { OnGameWon(); });
    core->onSectionCompleted.Subscribe(this, [this] { OnSectionCompleted(); });
    core->onRevive.Subscribe(this, [this] { OnRevive(); });
    core->onMultiplyCoins.Subscribe(this, [this] { OnMultiplyCoins(); });
    // The followers brought to the finish are the ones scored as saved.
    core->onScore.Subscribe(this, [this](int32_t, Transform*, CoreController::ScoreType type) {
      if (type == CoreController::ScoreType::FOLLOWER_SAVED) ++followersSaved_;
    });
    // Warm-up restarts the tally, so followers saved in an earlier run do not enter the next save
    // ratio.
    core->onWarmup.Subscribe(this, [this] { followersSaved_ = 0; });
  }
  if (AppController* application = app.Get()) {
    // Pet purchases are not reported.
    application->WeaponController().onPurchased.Subscribe(
        this, [](const WeaponDef* def) { Platform::GetAnalytics().DesignEvent("Purchase:Weapon:" + def->Name()); });
    application->PlayerSkinController().onPurchased.Subscribe(
        this, [](const PlayerSkinDef* def) { Platform::GetAnalytics().DesignEvent("Purchase:Skin:" + def->Name()); });
    application->VictoryDanceController().onPurchased.Subscribe(this, [](const PlayerVictoryDanceDef* def) {
      Platform::GetAnalytics().DesignEvent("Purchase:Dance:" + def->Name());
    });
    application->onUpgradeStat.Subscribe(this, [this](const SavedDataTUType& type) { OnUpgradeStat(type); });
  }
  Platform::GetAnalytics().SetBuild(Toolkit::VersionUtils::GetVersionData().GetVersionName());
}

void AnalyticsController::OnGameStarted() {
  CoreController* core = Core();
  const std::string level = std::to_string(core->CurrentLevelIdx);
  Platform::GetPublisherSdk().NotifyGameStarted(level);
  // With CurrentLevelIdx at 7 the name is "level_7". FAIL and COMPLETE are named from the same
  // field.
  Platform::GetAnalytics().ProgressionEvent(ProgressionStatus::START, EventName("level_", level));
}

void AnalyticsController::OnGameOver() {
  CoreController* core = Core();
  const std::string level = std::to_string(core->CurrentLevelIdx);
  Platform::GetPublisherSdk().NotifyGameFinished(false, static_cast<double>(core->Score), level);
  Platform::GetAnalytics().ProgressionEvent(ProgressionStatus::FAIL, EventName("level_", level),
                                            static_cast<int32_t>(core->Score));
}

void AnalyticsController::OnGameWon() {
  CoreController* core = Core();
  // A player level of 8 after the win gives "7".
  const std::string won = std::to_string(app->GetPlayerLevel() - 1);
  Platform::GetPublisherSdk().NotifyGameFinished(true, static_cast<double>(core->Score), won);
  Analytics& analytics = Platform::GetAnalytics();
  analytics.ProgressionEvent(ProgressionStatus::COMPLETE, EventName("level_", core->CurrentLevelIdx),
                             static_cast<int32_t>(core->Score));
  // The ratio events carry the won level as their suffix, unlike the COMPLETE event above, which
  // uses CurrentLevelIdx.
  analytics.DesignEvent(EventName("Level_Kill_Ratio_", won), Ratio(core->AiKilledLevel, core->AiToKillLevel));
  analytics.DesignEvent(EventName("Level_Save_Ratio_", won), Ratio(followersSaved_, core->FollowerToSave));
}

void AnalyticsController::OnSectionCompleted() {
  CoreController* core = Core();
  // Same rule as Ratio: no targets count as 1.0, and 2 kills of 8 give 0.25.
  const float ratio = core->AiToKillSection <= 0
                          ? 1.0f
                          : static_cast<float>(core->AiKilledSection) / static_cast<float>(core->AiToKillSection);
  Platform::GetAnalytics().DesignEvent(EventName("Section_Kill_Ratio_", SectionName(*core)), ratio);
}

void AnalyticsController::OnRevive() { Platform::GetAnalytics().DesignEvent(EventName("RV:Revive:", SectionName(*Core()))); }

void AnalyticsController::OnMultiplyCoins() {
  Platform::GetAnalytics().DesignEvent("RV:MultiplyCoins", static_cast<float>(Core()->CurrenciesWon));
}

void AnalyticsController::OnRvSpinWheel() { Platform::GetAnalytics().DesignEvent("RV:WeaponWheelRvRespin"); }

std::string AnalyticsController::StatName(const SavedDataTUType& type) {
  // Searches the table by category alone. A category without an entry falls through to the fixed
  // name below, so the event is still sent.
  for (const auto& [category, name] : EnumTraits<SavedDataTUCategory>::entries) {
    if (category == type.type) return std::string(name);
  }
  return "SavedDataTUType";
}

void AnalyticsController::OnUpgradeStat(const SavedDataTUType& type) {
  // A stat's level is the count of that type in the inventory, read when the event arrives.
  const int64_t level = app->savedDataController->SavedData().inventory.GetCount(type);
  Platform::GetAnalytics().DesignEvent("UpgradeStat:" + StatName(type), static_cast<float>(level));
}
