#include "game/app/TourRunner.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/EngineSettings.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopPublisherSdk.h"
#include "engine/platform/Platform.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "game/ambiance/AmbianceController.h"
#include "game/app/AppController.h"
#include "game/app/RunSession.h"
#include "game/actors/Character.h"
#include "game/actors/Player.h"
#include "game/level/CoreController.h"
#include "game/level/TutoController.h"
#include "game/meta/MissionsController.h"
#include "game/meta/UtcClock.h"
#include "game/services/ads/PublisherSdkHelpers.h"
#include "engine/core/Time.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UISkins.h"
#include "game/ui/screens/UIMissionNotification.h"
#include "game/ui/screens/UIMissionsList.h"
#include "game/ui/screens/UICoreGame.h"
#include "game/ui/screens/UIGameOver.h"
#include "game/ui/screens/UIVictory.h"
#include "game/ui/screens/UIWeaponReward.h"

namespace fs = std::filesystem;

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
constexpr float FRAME = 1.0f / 60.0f;
constexpr uint64_t SEED = 1;

// Rewarded videos answer "none available", as on a phone without ad fill.
void NoVideoAvailable() {
  Platform::GetStorage().WriteText(DesktopPublisherSdk::SETTINGS_FILE, R"({ "rewardedVideoAvailable": false })");
  if (auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk())) sdk->ReloadSettings();
  PublisherSdkHelpers::editorRvReady = false;  // development runs simulate availability
}

// A player in a region where privacy-consent rules apply.
void ConsentRulesApply() {
  Platform::GetStorage().WriteText(DesktopPublisherSdk::SETTINGS_FILE, R"({ "consentRulesApply": true })");
  if (auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk())) sdk->ReloadSettings();
}

UIMainMenu* MainMenu(TourScript& t) { return t.Run().scene.Root().GetComponentInChildren<UIMainMenu>(true); }

// Every weapon owned, as a player who has reached their levels.
void UnlockAllWeapons(AppController& app) {
  for (const WeaponDef* w : app.metaDef->weapons) {
    if (w) app.WeaponController().GetData(*w).unlocked = true;
  }
  app.savedDataController->SaveData();
}

UICoreGame* PlayScreen(TourScript& t) { return t.Run().scene.Root().GetComponentInChildren<UICoreGame>(true); }

// The quit button, as fractions of the screen: top left, under the level label.
constexpr Vector2 QUIT_BUTTON{0.103f, 0.88f};
// The same drawn level under one theme, behind the start screen.
TourShot AmbianceShot(const char* file, std::string name) {
  return {file, [name](TourScript& t) {
            auto* ambiance = Ambiance::AmbianceController::Instance();
            const Ambiance::AmbianceDef* def = ambiance && ambiance->ambiancesDef ? ambiance->ambiancesDef->FindByName(name) : nullptr;
            AppController* app = AppController::Instance();
            if (!def || !app) return false;
            ambiance->ForceAmbiance(def);
            app->SetLevel(SavedDataTUType::LEVEL_IDX, 4);
            t.Frames(60);
            return ambiance->CurrentAmbiance() == def;
          }};
}

template <typename T>
T* Find(TourScript& t) {
  return t.Run().scene.Root().GetComponentInChildren<T>(true);
}

// A button of the end screens, as fractions of the screen, so the tour taps it as a finger would.
Vector2 ButtonAt(const Button* button) {
  const RectTransform* rect = button ? button->node().GetComponent<RectTransform>() : nullptr;
  if (!rect) return {0.5f, 0.5f};
  Vector3 c[4];
  rect->GetWorldCorners(c);
  return {(c[0].x + c[2].x) * 0.5f / static_cast<float>(WIDTH), (c[0].y + c[2].y) * 0.5f / static_cast<float>(HEIGHT)};
}

// The interstitial after a section, closed as soon as it lets the player; true while it shows.
bool ClosingInterstitial() {
  auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
  if (!sdk || !sdk->IsVideoShowing()) return false;
  if (sdk->CanFinishVideo()) sdk->FinishVideo();
  return true;
}

// The bot-played shots show a drawn level: a fresh record starts in the first lesson, which
// waits for the player's gestures and shows none of the HUD's counters.
bool OnDrawnLevel(TourScript& t) {
  AppController* app = Find<AppController>(t);
  if (!app) return false;
  app->SetLevel(SavedDataTUType::LEVEL_IDX, 3);
  app->Quit();
  t.Frames(2);
  return true;
}

// A level won with the testers' shortcut, from player level `level`.
bool WinLevelFrom(TourScript& t, int64_t level) {
  AppController* app = Find<AppController>(t);
  t.Frames(30);
  if (!app || !app->coreGame) return false;
  app->SetLevel(SavedDataTUType::LEVEL_IDX, level);
  app->Quit();
  if (!t.StartLevel()) return false;
  t.Frames(30);
  app->coreGame->DebugWin();
  UIVictory* victory = Find<UIVictory>(t);
  return victory && t.FramesUntil([victory] { return victory->IsShown(); }, 10);
}


// The shop opened from the start screen's button, on `tab` (its tab button tapped) when given.
UISkins* OpenShop(TourScript& t, UISkinsSubPanelBase* (*tab)(UISkins&) = nullptr) {
  t.Frames(40);
  UIMainMenu* menu = MainMenu(t);
  auto* shop = Find<UISkins>(t);
  if (!menu || !shop || !menu->shopButton) return nullptr;
  t.TapOn(menu->shopButton->node());
  t.Frames(20);
  UISkinsSubPanelBase* panel = tab ? tab(*shop) : nullptr;
  if (panel && panel->tabButton) {
    t.TapOn(panel->tabButton->node());
    t.Frames(5);
  }
  return shop->IsShown() ? shop : nullptr;
}

// Taps the slot of the first locked item of a shop tab; false when every item is owned.
template <class Panel>
bool TapFirstLockedSlot(TourScript& t, Panel& panel) {
  for (const auto& slot : panel.slots) {
    if (slot && slot->skinDef && !slot->IsUnlocked()) {
      t.TapOn(slot->node());
      return true;
    }
  }
  return false;
}
}  // namespace

const std::vector<TourShot>& TourShots() {
  static const std::vector<TourShot> shots = {
      // A rewarded video asked for from the start screen while none is available.
      {"message_popup.png",
       [](TourScript& t) {
         t.Frames(30);
         NoVideoAvailable();
         // Stands in for a rewarded-video button until the menus that carry one exist.
         PublisherSdkHelpers::ShowRewardedVideo([](bool) {});
         t.Frames(30);  // the popup's show animation has ended
         return true;
       }},
      // The quit button pressed during a level: the game stops behind the question.
      {"quit_confirm.png",
       [](TourScript& t) {
         UICoreGame* play = PlayScreen(t);
         t.Frames(30);
         if (!play || !t.StartLevel()) return false;
         t.Frames(30);
         t.Tap(QUIT_BUTTON);
         t.Frames(30);  // the popup's show animation runs on the unscaled clock
         return play->quitConfirmPopup && play->quitConfirmPopup->IsShown() && Time::timeScale == 0.0f;
       }},
      // The desktop stand-in's rewarded video, a second into its countdown.
      {"video_ad.png",
       [](TourScript& t) {
         t.Frames(30);
         Platform::GetPublisherSdk().ShowRewardedVideo([](bool) {}, "Respawn");
         t.Frames(60);
         return true;
       }},
      // The main menu of a fresh game, waiting for Play.
      {"main_menu.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         return menu && menu->IsShown();
       }},
      // The settings drawer opened from the gear button.
      {"settings_open.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         if (!menu || !menu->settingsButton) return false;
         t.TapOn(menu->settingsButton->node());
         t.Frames(20);
         return menu->settingsOpen;
       }},
      // A player to whom consent rules apply: the publisher's consent banner over the main
      // menu, its ad banner and cross-promotion tile where a phone shows them.
      {"publisher_consent.png",
       [](TourScript& t) {
         t.Frames(10);
         ConsentRulesApply();
         UIMainMenu* menu = MainMenu(t);
         if (!menu) return false;
         menu->Show();
         t.Frames(30);
         auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
         return sdk && sdk->ConsentBannerShown() && sdk->BannerShown() && menu->gdprButton && menu->gdprButton->node().ActiveSelf();
       }},
      // The privacy settings, opened from the settings drawer's privacy row.
      {"privacy_settings.png",
       [](TourScript& t) {
         t.Frames(10);
         ConsentRulesApply();
         UIMainMenu* menu = MainMenu(t);
         if (!menu || !menu->settingsButton || !menu->gdprButton) return false;
         menu->Show();
         t.Frames(30);
         t.TapOn(menu->settingsButton->node());
         t.Frames(20);
         t.TapOn(menu->gdprButton->node());
         t.Frames(20);
         auto* sdk = dynamic_cast<DesktopPublisherSdk*>(&Platform::GetPublisherSdk());
         return sdk && sdk->PrivacySettingsShown();
       }},
      // Back after three hours away: the idle earnings offered, the amount counted up.
      {"rewards_popup.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         if (!menu || !menu->rewardsPopup) return false;
         t.Run().scene.BroadcastApplicationPause(true);
         UtcClock::systemOffsetTicks += 3LL * 3600 * UtcClock::TICKS_PER_SECOND;
         t.Run().scene.BroadcastApplicationPause(false);
         t.Frames(70);
         UtcClock::systemOffsetTicks = 0;
         return menu->rewardsPopup->IsShown();
       }},
      // The weapon wheel halfway through its spin, after a level that calls for it.
      {"weapon_wheel.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         AppController* app = AppController::Instance();
         if (!menu || !app || !menu->weaponChoice) return false;
         UnlockAllWeapons(*app);
         app->forceWheel = true;
         app->Quit();
         t.Frames(30 + 70);
         return menu->weaponChoice->IsSpinning();
       }},
      // The weapon-change popup: every weapon, the locked ones with their level.
      {"weapon_change.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         if (!menu || !menu->weaponChange) return false;
         // Its button stays hidden on the main menu; the testers' way in.
         menu->ChangeWeapon();
         t.Frames(30);
         return menu->weaponChange->IsShown();
       }},
      // The shop from the start screen: a locked skin selected, its price and lock showing.
      {"shop_skins.png",
       [](TourScript& t) {
         UISkins* shop = OpenShop(t);
         if (!shop || !shop->characPanel || !TapFirstLockedSlot(t, *shop->characPanel)) return false;
         t.Frames(45);  // the turntable has turned a little
         return shop->characPanel->CurrentSelection() && !shop->characPanel->CurrentSelection()->IsUnlocked();
       }},
      // The dances tab after buying a dance: it is equipped and played on the model, the
      // turntable stopped.
      {"shop_dances.png",
       [](TourScript& t) {
         AppController* app = AppController::Instance();
         if (!app) return false;
         // The coins of a few levels won.
         app->savedDataController->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY, 100);
         app->savedDataController->SaveData();
         UISkins* shop = OpenShop(t, [](UISkins& s) -> UISkinsSubPanelBase* { return s.victoryDancePanel.Get(); });
         UIVictoryDancePanel* dances = shop ? shop->victoryDancePanel.Get() : nullptr;
         if (!dances || !dances->purchaseButton || !TapFirstLockedSlot(t, *dances)) return false;
         t.Frames(5);
         t.TapOn(dances->purchaseButton->node());
         t.Frames(50);  // into the dance
         return dances->CurrentSelection() && dances->CurrentSelection()->IsCurrent();
       }},
      // The pets tab: a locked pet previewed beside the player.
      {"shop_pets.png",
       [](TourScript& t) {
         UISkins* shop = OpenShop(t, [](UISkins& s) -> UISkinsSubPanelBase* { return s.petsPanel.Get(); });
         if (!shop || !shop->petsPanel || !TapFirstLockedSlot(t, *shop->petsPanel)) return false;
         t.Frames(30);
         return shop->currentPet && shop->IsPanelOpen(shop->petsPanel.Get());
       }},
      // The missions list opened from its button: the first mission done and waiting to be
      // claimed, the second halfway.
      {"missions.png",
       [](TourScript& t) {
         t.Frames(40);
         UIMainMenu* menu = MainMenu(t);
         AppController* app = AppController::Instance();
         MissionsController* missions = app ? app->missionsController.Get() : nullptr;
         if (!menu || !menu->missionsButton || !missions) return false;
         std::vector<MissionDefData> batch = missions->GetCurrentMissionsDataWithDef();
         if (batch.size() < 2) return false;
         batch[0].missionData->progress = batch[0].missionDef->validateCondition.validateQty;
         batch[0].missionData->complete = true;
         batch[1].missionData->progress = std::max(1, batch[1].missionDef->validateCondition.validateQty / 2);
         app->savedDataController->SaveData();
         t.TapOn(menu->missionsButton->node());
         t.Frames(30);
         auto* list = dynamic_cast<UIMissionsList*>(menu->missionsPopup.Get());
         return list && list->IsShown();
       }},
      // A mission completed during a level: its banner over the play screen.
      {"mission_banner.png",
       [](TourScript& t) {
         t.Frames(30);
         AppController* app = AppController::Instance();
         MissionsController* missions = app ? app->missionsController.Get() : nullptr;
         UIMissionNotification* banner = Find<UIMissionNotification>(t);
         if (!missions || !banner || !app->coreGame) return false;
         app->SetLevel(SavedDataTUType::LEVEL_IDX, 4);  // past the lessons, whose hints stop the clock
         app->Quit();
         if (!t.StartLevel() || !t.LetBotPlay()) return false;
         t.Frames(200);
         std::vector<MissionDefData> batch = missions->GetCurrentMissionsDataWithDef();
         if (batch.empty()) return false;
         const MissionValidateCondition goal = batch[0].missionDef->validateCondition;
         missions->IncrementCondition(goal.validateConditionType, goal.validateQty - batch[0].missionData->progress,
                                      goal.validateConditionId);
         t.Frames(20);  // the banner has popped in
         return banner->pendingNotifs.empty() && banner->lastNotifTime > 0.0f;
       }},
      // Continue after winning the level that unlocks the tornado.
      {"weapon_reward.png",
       [](TourScript& t) {
         UIVictory* victory = Find<UIVictory>(t);
         UIWeaponReward* reward = Find<UIWeaponReward>(t);
         if (!reward || !WinLevelFrom(t, 4)) return false;
         t.Frames(120);
         t.Tap(ButtonAt(victory->continueButton.Get()));
         t.Frames(40);
         return reward->IsShown();
       }},
      // The player fallen off the level: the revive offer's countdown running.
      {"game_over.png",
       [](TourScript& t) {
         UIGameOver* gameOver = Find<UIGameOver>(t);
         CoreController* core = Find<CoreController>(t);
         t.Frames(30);
         if (!gameOver || !core || !t.StartLevel()) return false;
         t.Frames(30);
         core->CurrentPlayer->charac->DieNow(0.0f);
         if (!t.FramesUntil([gameOver] { return gameOver->IsShown(); }, 10)) return false;
         t.Frames(90);
         return gameOver->RespawnOffered();
       }},
      // The first lesson's first hint, on a fresh record.
      {"tutorial.png",
       [](TourScript& t) {
         // Started as the start screen's button does: the lesson's first step waits for a walk.
         t.Frames(30);
         AppController* app = AppController::Instance();
         if (!app) return false;
         app->Go();
         t.Frames(45);
         auto* tuto = TutoController::Instance();
         return tuto && tuto->CurrentStep();
       }},
      AmbianceShot("ambiance_DayMeadow.png", "DayMeadow"),
      AmbianceShot("ambiance_DesertDusk.png", "DesertDusk"),
      AmbianceShot("ambiance_Snow.png", "Snow"),
      AmbianceShot("ambiance_NightNeon.png", "NightNeon"),
      // The testers' panel over the start screen, as the gate opens it.
      {"debug_panel.png",
       [](TourScript& t) {
         t.Frames(30);
         DebugOverlay* overlay = DebugOverlay::Current();
         if (!overlay) return false;
         overlay->SetOpen(true);
         t.Frames(2);
         return overlay->FramesBuilt() > 0;
       }},
      // A level being played, as the bot plays it: enemies of a wave still standing, a
      // combo showing and coins flying to the counter.
      {"play_hud.png",
       [](TourScript& t) {
         UICoreGame* play = PlayScreen(t);
         t.Frames(30);  // the popups hidden at creation have played their hide animation
         if (!play || !OnDrawnLevel(t) || !t.StartLevel() || !t.LetBotPlay()) return false;
         Node* coins = play->hud ? play->hud->poppingCont.Get() : nullptr;
         if (!coins) return false;
         auto coinFlying = [coins] {
           for (const auto& c : coins->Children()) {
             if (c->ActiveSelf()) return true;
           }
           return false;
         };
         CoreController* core = t.Run().scene.Root().GetComponentInChildren<CoreController>(true);
         if (!t.FramesUntil(
                 [&] {
                   if (ClosingInterstitial()) return false;
                   // The combo label blinks between kills: enemies standing and coins on their way suffice.
                   return core->CurrentAIs.size() >= 2 && coinFlying();
                 },
                 60 * 60 * 4)) {
           return false;
         }
         t.Frames(20);  // the coins are on their way up
         return true;
       }},
      // A level won after the bot has played its first section (the rest is the testers'
      // shortcut, so the tour stays short): counters finished, stars lit, the multiply offer up.
      {"victory.png",
       [](TourScript& t) {
         UIVictory* victory = Find<UIVictory>(t);
         CoreController* core = Find<CoreController>(t);
         t.Frames(30);
         if (!victory || !core || !OnDrawnLevel(t) || !t.StartLevel() || !t.LetBotPlay()) return false;
         if (!t.FramesUntil([core] { return core->CurrentSectionIndex > 0; }, 60 * 60 * 2)) return false;
         if (!t.FramesUntil([] { return !ClosingInterstitial(); }, 60 * 30)) return false;
         core->DebugWin();
         if (!t.FramesUntil([victory] { return victory->IsShown(); }, 60 * 10)) return false;
         t.Frames(135);  // the bot presses nothing before the count-ups are over
         return true;
       }},
  };
  return shots;
}

void TourScript::Frames(int n) {
  for (int i = 0; i < n && !Application::QuitRequested(); ++i) {
    window_.PumpEvents(run_.input, run_.scene);
    run_.loop.Frame(FRAME);
  }
}

bool TourScript::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void TourScript::Tap(Vector2 at) {
  Press(at);
  Frames(2);
  Release();
  Frames(1);
}

void TourScript::TapOn(const Node& element) {
  const auto* rect = element.GetComponent<RectTransform>();
  if (!rect) return;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  Tap({(corners[0].x + corners[2].x) * 0.5f / screen_.x, (corners[0].y + corners[2].y) * 0.5f / screen_.y});
}

void TourScript::Press(Vector2 at) { touches_.Down(Pixels(at)); }
void TourScript::MoveTo(Vector2 at) { touches_.MoveTo(Pixels(at)); }
void TourScript::Release() { touches_.Up(); }
void TourScript::Back() { touches_.PressBack(); }

bool TourScript::LetBotPlay() {
  if (!autoplay_) return false;
  autoplay_(run_);
  return true;
}

bool TourScript::StartLevel() {
  Scene& scene = run_.scene;
  auto* core = scene.Root().GetComponentInChildren<CoreController>(true);
  auto* menu = scene.Root().GetComponentInChildren<UIMainMenu>(true);
  if (!core || !menu || !menu->playButton) return false;
  if (!FramesUntil([&] { return menu->IsShown() && core->GameStateMachine.CurrentState == &core->GS_WARMUP; }, 300))
    return false;
  TapOn(menu->playButton->node());
  return FramesUntil([&] { return core->GameStateMachine.CurrentState == &core->GS_STARTED; }, 120);
}

int TourRunner::Run(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    Log::Error("--tour: cannot make the folder " + dir);
    return 1;
  }
  Application::isHeadless = true;
  Application::fixedSeed = SEED;
  std::vector<std::string> written;
  for (const TourShot& shot : TourShots()) {
    std::string error;
    if (!Shoot(shot, dir, error)) {
      Log::Error(fmt::format("--tour: {} not written: {}", shot.file, error));
      return 1;
    }
    written.push_back((fs::path(dir) / shot.file).string());
  }
  for (const std::string& path : written) std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  return 0;
}

bool TourRunner::Shoot(const TourShot& shot, const std::string& dir, std::string& error) {
  // Each state starts from a fresh game: a new data folder, clocks and services.
  std::string pattern = (fs::temp_directory_path() / "gale-tour-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "no temporary data folder";
    return false;
  }
  const std::string dataDir = pattern;
  struct Cleanup {
    std::string path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } cleanup{dataDir};
  if (!DataFolder::Use(dataDir, error)) return false;
  begin_();
  PublisherSdkHelpers::editorRvReady = true;
  WindowConfig config;
  config.offscreen = true;
  config.width = WIDTH;
  config.height = HEIGHT;
  auto window = Window::Open(config, error);
  auto device = window ? CreateGlRenderDevice(GlDeviceOptions{}, error) : nullptr;
  if (!device) {
    error = "cannot render offscreen: " + error;
    return false;
  }
  bool ok = false;
  {
    RunSession run(assets_, assetsDir_, std::move(device), AudioDeviceKind::NULL_DEVICE);
    if (!build_(run)) {
      error = "the scene did not build";
      return false;
    }
    std::unique_ptr<DebugOverlay> overlay = DebugOverlay::Attach(*window, run.render, error);
    if (!overlay) Log::Warning("no testers' panel: " + error);
    run.render.SetFrameSize(WIDTH, HEIGHT);
    ScriptedTouches touches(run.input);
    TourScript script(run, *window, touches, {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, autoplay_);
    if (!shot.play(script)) {
      error = "the screen state was not reached";
    } else {
      std::vector<uint8_t> pixels;
      int w = 0, h = 0;
      if (!run.render.ReadFrame(pixels, w, h)) {
        error = "no frame to read";
      } else {
        ok = WritePng((fs::path(dir) / shot.file).string(), pixels, w, h, error);
      }
    }
  }
  Platform::Shutdown();
  return ok;
}
