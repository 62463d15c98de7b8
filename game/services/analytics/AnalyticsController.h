#pragma once
// Reports the game's events to the analytics service (design and progression events) and
// the publisher SDK (game started and finished). It only listens; nothing reads it back.
//
// It subscribes on its first frame, so after the application controller, which subscribes
// at creation: on a win the player level is already advanced, and the level just won is
// the player level minus 1. Main thread.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class AppController;
class CoreController;
struct SavedDataTUType;

class AnalyticsController : public Behaviour {
 public:
  // Designer-set reference.
  Ref<AppController> app;

  void Start() override;

  // The main menu's weapon-wheel respin; the menu reports it once it exists.
  void OnRvSpinWheel();

  // "INCREMENTAL_WEAPON_SIZE_LEVEL": the text form of a stat type in "UpgradeStat:" events.
  static std::string StatName(const SavedDataTUType& type);

  static void Reflect(Reflector<AnalyticsController>& r) { r.Field("app", &AnalyticsController::app); }

 private:
  CoreController* Core() const;
  void OnGameStarted();
  void OnGameOver();
  void OnGameWon();
  void OnSectionCompleted();
  void OnRevive();
  void OnMultiplyCoins();
  void OnUpgradeStat(const SavedDataTUType& type);

  // `prefix` followed by `suffix`, spelt into a kept buffer: valid until the next call.
  template <class T>
  std::string_view EventName(std::string_view prefix, const T& suffix);

  int32_t followersSaved_ = 0;  // followers brought to the finish in this run
  std::string eventName_;
};
