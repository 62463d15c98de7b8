/*
 * Draws the pages of the debug overlay with ImGui and applies their edits directly to the running
 * game. A page function runs anew for each frame it is shown: it looks up the controllers, prints
 * their state, and acts in the same call when a button or field reports a change. Values typed but
 * not yet applied therefore live in function statics, while the pause and time scale settings live
 * in the DebugPanel. A page whose controllers are absent shows a short message or leaves out the
 * parts that need them.
 */
#include "game/debug/DebugPages.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugGui.h"
#include "engine/debugui/DebugOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "game/actors/AI.h"
#include "game/actors/AIManager.h"
#include "game/actors/Player.h"
#include "game/ambiance/AmbianceController.h"
#include "game/app/AppController.h"
#include "game/debug/DebugPanel.h"
#include "game/debug/ForcedCohortProvider.h"
#include "game/debug/SpecialMaterialTint.h"
#include "game/level/CoreController.h"
#include "game/meta/MissionsController.h"
#include "game/meta/SavedDataTU.h"
#include "game/meta/UtcClock.h"
#include "game/services/ab/ABFeaturesController.h"
#include "game/weapons/WeaponDef.h"

namespace DebugPages {
namespace {

// A double, so that the Missions page can show parts of an hour; ShiftClock turns it back into
// whole ticks.
constexpr double kTicksPerHour = 3600.0 * static_cast<double>(UtcClock::TICKS_PER_SECOND);

AppController* App() { return AppController::Instance(); }
// Null without an application controller as well as without a core game, so one test of the result
// covers both.
CoreController* Core() { return App() ? App()->coreGame.Get() : nullptr; }

// Works for any item controller with a definition list, per-item data and a current item. Null
// entries in the list are skipped, and the current item does not change.
template <class Controller>
void UnlockEvery(Controller& items) {
  for (const auto* item : items.GetDefList()) {
    if (item) items.GetData(*item).unlocked = true;
  }
  // Setting the current item again writes the record.
  if (const auto* current = items.GetCurrent()) items.SetCurrentValue(*current);
}

}  // namespace

// Reaches the target by winning or paying the difference, not by writing the balance: from 500 to
// 200 it pays a cost of 300. A negative target counts as 0, and an equal one does nothing.
void SetCurrency(int64_t target) {
  AppController* app = App();
  if (!app) return;
  const int64_t delta = std::max<int64_t>(target, 0) - app->GetCurrencies();
  // The game's calls take 32-bit amounts. The clamp keeps both step and -step in range, so a gap
  // of more than 2 billion is closed only in part by one call.
  const int32_t step = static_cast<int32_t>(std::clamp<int64_t>(delta, -2'000'000'000, 2'000'000'000));
  if (step > 0) app->WinCurrencies(step);
  if (step < 0) app->TryPayCost(SavedDataTU(SavedDataTUType::CURRENCY, -step));
}

void Level() {
  AppController* app = App();
  CoreController* core = Core();
  if (!app || !core) {
    ImGui::TextUnformatted("no application controller in this scene");
    return;
  }
  ImGui::Text("player level %lld, run of level %lld", static_cast<long long>(app->GetPlayerLevel()),
              static_cast<long long>(core->CurrentLevelIdx));
  // Static because ImGui edits the caller's variable and keeps no copy: a plain local would be
  // back at 0 in the next frame.
  static int jumpTo = 0;
  ImGui::InputInt("level index", &jumpTo);
  jumpTo = std::max(jumpTo, 0);
  if (ImGui::Button("Jump to it")) {
    app->SetLevel(SavedDataTUType::LEVEL_IDX, jumpTo);
    app->Quit();
  }
  if (ImGui::Button("Win the run")) core->DebugWin();
  ImGui::SameLine();
  if (ImGui::Button("Lose the run")) core->GameOver();
  ImGui::SameLine();
  if (ImGui::Button("Restart")) app->Restart();
}

void Economy() {
  AppController* app = App();
  if (!app) return;
  ImGui::Text("currency %lld", static_cast<long long>(app->GetCurrencies()));
  static int amount = 1000;
  ImGui::InputInt("amount", &amount);
  amount = std::max(amount, 0);
  if (ImGui::Button("Give")) app->WinCurrencies(amount);
  ImGui::SameLine();
  // SetCurrency stops at zero, so taking 1000 from a balance of 300 takes 300.
  if (ImGui::Button("Take")) SetCurrency(app->GetCurrencies() - amount);
  ImGui::Separator();
  const std::pair<const char*, const SavedDataTUType*> stats[] = {
      {"weapon size", &SavedDataTUType::INCREMENTAL_WEAPON_SIZE_LEVEL},
      {"fever frequency", &SavedDataTUType::INCREMENTAL_WEAPON_FEVER_FREQUENCY},
      {"offline earnings", &SavedDataTUType::INCREMENTAL_OFFLINE_EARNING},
  };
  // Start at 0 and not at the player's present levels, so the fields show what Set will write, not
  // what is saved.
  static int levels[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // ImGui tells widgets apart by label and ID stack. Without the index the three "Set" buttons
    // would share one identity.
    ImGui::PushID(i);
    ImGui::InputInt(stats[i].first, &levels[i]);
    levels[i] = std::max(levels[i], 0);
    ImGui::SameLine();
    if (ImGui::Button("Set")) {
      app->SetLevel(*stats[i].second, levels[i]);
      app->UpdateCurrentLevelsHandler();
      app->UpdateCoreUpgrades();
    }
    ImGui::PopID();
  }
  ImGui::Separator();
  if (ImGui::Button("Unlock every item")) {
    UnlockEvery(app->WeaponController());
    UnlockEvery(app->PlayerSkinController());
    UnlockEvery(app->VictoryDanceController());
    UnlockEvery(app->PetController());
  }
  // The first click only arms the reset. The flag outlives the frame, so the question stays until
  // it is confirmed or cancelled.
  static bool confirmReset = false;
  if (!confirmReset) {
    if (ImGui::Button("Reset the saved data...")) confirmReset = true;
  } else {
    ImGui::TextUnformatted("Every bit of progress is lost.");
    if (ImGui::Button("Yes, reset")) {
      app->ResetData();
      confirmReset = false;
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) confirmReset = false;
  }
}

void AB(Node& host) {
  auto* features = Toolkit::ABFeaturesController::Instance();
  if (!features) {
    ImGui::TextUnformatted("no A/B features in this scene");
    return;
  }
  Toolkit::IABCohortProvider* provider = features->cohortProvider.Get();
  ImGui::Text("cohort \"%s\"", provider ? provider->GetPlayerCohort().c_str() : "");
  // ImGui writes into this buffer in place; it holds 63 characters and the terminating zero.
  static char cohort[64] = "";
  ImGui::InputText("cohort", cohort, sizeof(cohort));
  if (ImGui::Button("Force it")) ForcedCohortProvider::Force(host, cohort);
  ImGui::Separator();
  ImGui::TextUnformatted("features, this run only");
  for (const char* id : {"Tuto", "Incremental_Upgrades", "Missions_Notif", "Checkpoint_FS", "UI_Rework", "XPromo"}) {
    // A fresh copy each frame: the box shows what the controller answers now, and only a click
    // puts a value into its cache.
    bool on = features->IsFeatureActive(id);
    if (ImGui::Checkbox(id, &on)) features->CacheValue(id, on);
  }
}

void Weapons() {
  AppController* app = App();
  CoreController* core = Core();
  if (!app || !core) return;
  for (const WeaponDef* weapon : app->WeaponController().GetDefList()) {
    if (weapon && ImGui::Button(weapon->Id().c_str())) core->SetWeapon(weapon);
  }
  static float size = 0.0f;
  if (ImGui::SliderFloat("size increase", &size, 0.0f, 5.0f)) {
    // Kept in the core controller even when there is no current player; a player who is present
    // also gets the new size at once.
    core->PlayerWeaponSizeIncrease = size;
    if (Player* player = core->CurrentPlayer.Get()) player->SetSizeIncrease(size);
  }
  ImGui::Text("fever %.0f%%", static_cast<double>(core->FeverRatio() * 100.0f));
  if (ImGui::Button("Fill the fever gauge")) core->GiveFever();
}

void Look() {
  Scene* scene = Scene::Current();
  if (!scene) return;
  static bool uiHidden = false;
  if (ImGui::Checkbox("hide the interface (clean screenshots)", &uiHidden)) {
    std::vector<Canvas*> canvases;
    scene->Root().GetComponentsInChildren(canvases, true);
    // Runs only on the click that changes the box, over the canvases found at that moment. The
    // page stays visible because ImGui draws it, not a canvas.
    for (Canvas* canvas : canvases) canvas->SetEnabled(!uiHidden);
  }
  if (auto* themes = Ambiance::AmbianceController::Instance(); themes && themes->ambiancesDef) {
    ImGui::Separator();
    // Null means that no theme is forced, which is why the first entry passes null to give the
    // choice back to the level.
    const Ambiance::AmbianceDef* forced = themes->forcedAmbiance;
    if (ImGui::BeginCombo("theme", forced ? forced->Name().c_str() : "the level's own")) {
      if (ImGui::Selectable("the level's own", !forced)) themes->ForceAmbiance(nullptr);
      for (const Ambiance::AmbianceDef* theme : themes->ambiancesDef->GetAmbiancesList()) {
        if (theme && ImGui::Selectable(theme->Name().c_str(), theme == forced)) themes->ForceAmbiance(theme);
      }
      ImGui::EndCombo();
    }
  }
  ImGui::Separator();
  SpecialMaterialTint::Widgets();
  InstancedAnimationManager& instancing = InstancedAnimationManager::Instance();
  bool instanced = instancing.InstancingEnabled();
  if (ImGui::Checkbox("instancing on/off (enemy crowds)", &instanced)) {
    instancing.SetInstancingEnabled(instanced);
    // Awake enemies take the other look at once.
    if (AIManager* manager = AIManager::Instance()) {
      for (AI* ai : manager->Ais()) {
        // Inactive enemies must be skipped, since the off and on switch below would wake them.
        // Those without a character or already dead are left as they are.
        if (!ai || !ai->Activated() || !ai->Charac() || ai->Charac()->Dead) continue;
        ai->SetActivated(false);
        ai->SetActivated(true);
      }
    }
  }
}

void Missions() {
  AppController* app = App();
  MissionsController* missions = app ? app->missionsController.Get() : nullptr;
  if (!missions || !missions->Ready()) {
    ImGui::TextUnformatted("no missions in this scene");
    return;
  }
  // A reference to the controller's own list, so marking a mission complete below changes the real
  // record and not a copy.
  std::vector<MissionSavedData>& current = missions->GetCurrentMissionsData();
  for (std::size_t i = 0; i < current.size(); ++i) {
    MissionSavedData& m = current[i];
    // The "Complete" buttons share a label, so the index keeps them apart.
    ImGui::PushID(static_cast<int>(i));
    ImGui::Text("%s: %d%s", m.missionId.c_str(), m.progress, m.complete ? " (complete)" : "");
    if (!m.complete) {
      ImGui::SameLine();
      if (ImGui::Button("Complete")) {
        m.complete = true;
        missions->BatchSeen();  // writes the record
      }
    }
    ImGui::PopID();
  }
  // Placed after the loop, so the list is not redrawn while it is being walked.
  if (ImGui::Button("Draw a new batch")) missions->DrawNewMissionsBatch();
  ImGui::Text("batch ends in %lld s", static_cast<long long>(missions->GetBatchRemainingDuration()));
  ImGui::Separator();
  // The clock every timestamp of the record is read against (expiry, time away).
  ImGui::Text("clock shifted by %+.1f h", static_cast<double>(UtcClock::systemOffsetTicks) / kTicksPerHour);
  // Shifts add up: pressing +24 twice and -1 once leaves the clock 47 hours ahead. The first
  // button starts the row and the others join it.
  for (const int hours : {-24, -1, 1, 24}) {
    ImGui::PushID(hours);
    if (hours != -24) ImGui::SameLine();
    if (ImGui::Button(fmt::format("{:+d} h", hours).c_str())) ShiftClock(hours);
    ImGui::PopID();
  }
  ImGui::SameLine();
  if (ImGui::Button("No shift")) UtcClock::systemOffsetTicks = 0;
}

void ShiftClock(int hours) {
  // Hours are widened to 64 bits before the multiplication, because a tick count for many hours
  // can pass the 32-bit range.
  UtcClock::systemOffsetTicks += static_cast<int64_t>(hours) * static_cast<int64_t>(kTicksPerHour);
}

void Physics(DebugPanel& panel) {
  ImGui::Text("game time %.2f s, fixed step %.3f s", static_cast<double>(Time::time),
              static_cast<double>(Time::fixedDeltaTime));
  // While paused, the slider changes only the stored scale, and the game stays at 0; clearing the
  // pause box then applies the stored value.
  if (ImGui::SliderFloat("time scale", &panel.timeScale, 0.0f, 4.0f) && !panel.paused) Time::timeScale = panel.timeScale;
  if (ImGui::Checkbox("pause", &panel.paused)) Time::timeScale = panel.paused ? 0.0f : panel.timeScale;
  if (panel.paused) {
    ImGui::SameLine();
    if (ImGui::Button("Step")) {
      // One frame whose scaled length is one fixed step, then frozen again.
      const float frame = std::max(Time::unscaledDeltaTime, 1e-3f);
      // With a fixed step of 0.02 s and a frame of 0.01 s the scale is 2, so the frame advances
      // 0.02 s of game time. The 1 ms floor above prevents a division by zero.
      Time::timeScale = Time::fixedDeltaTime / frame;
      panel.stepOnce = true;
    }
  }
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    ImGui::Text("physics steps %lld, colliders %d, bodies %d", static_cast<long long>(world->StepCount()),
                world->ColliderCount(), world->BodyCount());
  }
  ImGui::Separator();
  DebugOverlay* overlay = DebugOverlay::Current();
  if (!overlay) return;
  bool colliders = overlay->DrawsColliders();
  if (ImGui::Checkbox("draw colliders", &colliders)) overlay->SetDrawColliders(colliders);
  if (colliders) {
    constexpr std::pair<const char*, ColliderDrawKind> kinds[] = {{"static", ColliderDrawKind::STATIC},
                                                                  {"dynamic", ColliderDrawKind::DYNAMIC},
                                                                  {"trigger", ColliderDrawKind::TRIGGER},
                                                                  {"sleeping", ColliderDrawKind::SLEEPING}};
    for (const auto& [name, kind] : kinds) {
      // The legend asks ColliderDrawing for its colours instead of keeping a list of its own, so
      // the two cannot drift apart.
      const Color c = ColliderDrawing::ColorOf(kind);
      ImGui::SameLine();
      ImGui::TextColored(ImVec4(c.r, c.g, c.b, 1.0f), "%s", name);
    }
  }
  bool navMesh = overlay->DrawsNavMesh();
  if (ImGui::Checkbox("draw the navigation mesh", &navMesh)) overlay->SetDrawNavMesh(navMesh);
  if (colliders || navMesh) {
    const DebugDraw& drawn = overlay->WorldDrawing();
    ImGui::Text("lines %d, triangles %d", drawn.LineCount(), drawn.TriangleCount());
    if (overlay->WorldDropped() > 0) {
      ImGui::SameLine();
      ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "(%d left out)", overlay->WorldDropped());
    }
  }
}

void Performance(const DebugPanel& panel) {
  float worst = 0.0f;
  for (float ms : panel.frameMs) worst = std::max(worst, ms);
  // frameMs is read as a ring: the plot starts at frameCursor and wraps round the end of the
  // array. The top of the scale is at least 20 ms, so a worst frame of 8 ms plots against 20 and
  // one of 45 ms against 45.
  ImGui::PlotLines("frame ms", panel.frameMs.data(), DebugPanel::kFrameHistory, panel.frameCursor, nullptr, 0.0f,
                   std::max(worst, 20.0f), ImVec2(0, 80));
  ImGui::Text("worst %.1f ms", static_cast<double>(worst));
  if (RenderSystem* render = RenderSystem::Current()) {
    const RenderStats& s = render->Stats();
    ImGui::Text("draw calls %d, batches %d, renderers %d", s.drawCalls, s.batches, s.renderers);
  }
  if (auto* ai = AIManager::Instance()) ImGui::Text("enemies %zu", ai->Ais().size());
}

}  // namespace DebugPages
