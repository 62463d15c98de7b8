/*
 * Labels each frame by comparing a snapshot of the level controller and navigation with the one
 * before. The constructor takes the first baseline and each Classify call replaces it, so a
 * skipped call would merge two frames' changes. The first matching test wins, which makes their
 * order part of the result.
 */
#include "bench/game/FrameClassifier.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "game/level/CoreController.h"

// Take reads the controller and navigation members, so the snapshot must stay declared after them.
FrameClassifier::FrameClassifier(Scene& scene, const NavigationSystem& navigation)
    : core_(scene.Root().GetComponentInChildren<CoreController>(true)), navigation_(navigation), last_(Take()) {}

FrameClassifier::Snapshot FrameClassifier::Take() const {
  Snapshot s;
  for (int type = 0; type < navigation_.AgentTypeCount(); ++type) s.navigation += navigation_.MeshGeneration(type);
  const CoreController* core = core_.Get();
  if (!core) return s;
  s.state = core->GameStateMachine.CurrentState;
  s.stateStart = core->GameStateMachine.currentStateStartTime;
  s.level = core->CurrentLevelIdx;
  s.section = core->CurrentSectionIndex;
  s.wave = core->CurrentSectionWaveIdx;
  s.cleaned = core->IsSectionCleaned;
  return s;
}

const char* FrameClassifier::Classify() {
  const Snapshot was = last_;
  const Snapshot now = Take();
  // Stored before the early return, so a frame without a level is still the next one's baseline.
  last_ = now;
  const CoreController* core = core_.Get();
  if (!core || !now.state) return "no_level";
  // The start time catches a state entered again: started at 12 s, then again at 30 s, gives
  // "section_start".
  const bool restarted = now.state != was.state || now.stateStart != was.stateStart || now.level != was.level;
  if (restarted) {
    if (now.state == &core->GS_WON || now.state == &core->GS_GAME_OVER) return "level_end";
    if (now.state == &core->GS_WARMUP) return "level_build";
    if (now.state == &core->GS_STARTED && was.state == &core->GS_WARMUP) return "level_start";
    if (now.state == &core->GS_STARTED && was.state == &core->GS_GAME_OVER) return "respawn";
    if (now.state == &core->GS_STARTED) return "section_start";
    if (now.state == &core->GS_SECTION_ENDING) return "section_end";
    return "section_transition";
  }
  // Reached only when state and level are unchanged, so a rebuild during a transition takes the
  // transition's name.
  if (now.navigation != was.navigation) return "navigation_rebuild";
  if (now.state == &core->GS_STARTED) {
    if (now.section != was.section) return "section_start";
    if (now.wave != was.wave) return "wave_start";
    if (now.cleaned != was.cleaned) return "section_cleaned";
    return STEADY;
  }
  if (now.state == &core->GS_WARMUP) return "menu";
  if (now.state == &core->GS_WON || now.state == &core->GS_GAME_OVER) return "end_screen";
  return "section_transition";
}
