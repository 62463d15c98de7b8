/*
 * Keeps the enable hooks in step with the enabled flag and passes routines to the scene that runs
 * them. Before the node is active and the behaviour awoken, SetEnabled only stores the flag.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!HasNode()) return;  // fields copied before the component is attached
  Node& n = node();
  Scene* scene = n.GetScene();
  if (!scene || !n.ActiveInHierarchy() || !awoken_) return;
  if (enabled && !enableNotified_) {
    // Set before the hook runs, so that an OnEnable which disables its own behaviour reaches the
    // other branch and gets its OnDisable.
    enableNotified_ = true;
    scene->RegisterEnabled(*this);
    OnEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    scene->UnregisterEnabled(*this);
    OnDisable();
  }
}

bool Behaviour::IsActiveAndEnabled() const { return enableNotified_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Scene* scene = node().GetScene();
  if (!scene || !node().ActiveInHierarchy()) {
    Log::Warning(this, "Routine couldn't be started because the node {} is inactive", node().Name());
    return {};
  }
  return scene->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (Scene* scene = node().GetScene()) scene->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Scene* scene = node().GetScene()) scene->Routines().StopAll(*this);
}
