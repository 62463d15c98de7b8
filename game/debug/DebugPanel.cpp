/*
 * Gives the overlay a draw callback at Start and, in development runs, applies the launch options
 * once. From then on Update records each frame's time and ends single steps, while DrawPages
 * builds the tabbed window whenever the overlay calls back. The physics and performance pages are
 * handed the panel itself, so its public fields are within their reach.
 */
#include "game/debug/DebugPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/debugui/DebugGui.h"
#include "engine/debugui/DebugOverlay.h"
#include "game/app/AppController.h"
#include "game/debug/DebugGate.h"
#include "game/debug/DebugPages.h"
#include "game/debug/ForcedCohortProvider.h"
#include "game/meta/SavedDataTU.h"

DebugPanel* DebugPanel::AddTo(Node& root, DebugPanelOptions options) {
  auto* panel = root.AddComponent<DebugPanel>();
  panel->options = std::move(options);
  return panel;
}

void DebugPanel::Start() {
  if (DebugOverlay* overlay = DebugOverlay::Current()) {
    // Only runs that can draw the panel get its gate.
    DebugGate::Build(node());
    // The callback looks its Ref up at every draw, so an overlay that outlives the panel draws
    // nothing rather than touching a destroyed component.
    overlay->SetContents([ref = Ref<DebugPanel>(this)] {
      if (DebugPanel* p = ref.Get()) p->DrawPages();
    });
  }
  // A currency of 0 still counts as given, since the optional holds a value.
  if (!Application::isDevelopmentRun &&
      (!options.cohort.empty() || options.currency || options.drawColliders || options.drawNavMesh)) {
    Log::Warning("--cohort, --currency, --draw-colliders and --draw-navmesh act in development runs only (--dev); ignored");
    return;
  }
  if (DebugOverlay* overlay = DebugOverlay::Current()) {
    overlay->SetDrawColliders(options.drawColliders);
    overlay->SetDrawNavMesh(options.drawNavMesh);
  }
  if (!options.cohort.empty()) {
    ForcedCohortProvider::Force(node(), options.cohort);
    Log::Info("cohort forced to " + options.cohort);
  }
  if (options.currency) DebugPages::SetCurrency(*options.currency);
}

void DebugPanel::Update() {
  // frameCursor is the next slot to write and wraps from 299 to 0, so once the array has filled it
  // also marks the oldest sample. Unscaled time keeps pauses and slow motion out of the figures.
  frameMs[static_cast<std::size_t>(frameCursor)] = Time::unscaledDeltaTime * 1000.0f;
  frameCursor = (frameCursor + 1) % kFrameHistory;
  if (stepOnce) {
    // Last frame ran one fixed step's worth of game time: freeze again.
    stepOnce = false;
    Time::timeScale = 0.0f;
  }
}

void DebugPanel::DrawPages() {
  // Scaled with the overlay's text, and never wider or taller than the frame.
  const ImVec2 frame = ImGui::GetIO().DisplaySize;
  const float scale = DebugOverlay::Current() ? DebugOverlay::Current()->Scale() : 1.0f;
  const float margin = 10.0f * scale;
  ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_FirstUseEver);
  // At scale 1 on a 400 by 800 frame this gives min(460, 380) = 380 wide and min(640, 480) = 480
  // tall.
  ImGui::SetNextWindowSize(ImVec2(std::min(460.0f * scale, frame.x - 2 * margin), std::min(640.0f * scale, frame.y * 0.6f)),
                           ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Testers' panel")) {
    // ImGui wants End after every Begin, even one that returned false; the tab calls below are
    // ended only when they returned true.
    ImGui::End();
    return;
  }
  // Tabs keep their whole names and scroll on a narrow frame rather than shrink to a few letters.
  if (ImGui::BeginTabBar("pages", ImGuiTabBarFlags_FittingPolicyScroll)) {
    if (ImGui::BeginTabItem("Level")) { DebugPages::Level(); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Economy")) { DebugPages::Economy(); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("A/B")) { DebugPages::AB(node()); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Weapons")) { DebugPages::Weapons(); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Look")) { DebugPages::Look(); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Missions")) { DebugPages::Missions(); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Physics")) { DebugPages::Physics(*this); ImGui::EndTabItem(); }
    if (ImGui::BeginTabItem("Perf")) { DebugPages::Performance(*this); ImGui::EndTabItem(); }
    ImGui::EndTabBar();
  }
  ImGui::End();
}
