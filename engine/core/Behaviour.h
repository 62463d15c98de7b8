#pragma once
// A component with hooks the engine calls. Order within a frame: fixed steps
// (FixedUpdate, then the physics step and its trigger/collision hooks), Start for
// behaviours that have not started, Update, timed routines, LateUpdate, rendering,
// end-of-frame routines, deferred destroys.
//
// Awake runs once, the first time the node is active in the hierarchy (at creation
// when it is created active). OnEnable/OnDisable follow activation and `enabled`,
// parents before children on enter and children before parents on exit. OnDestroy
// runs for behaviours that were awoken. Hooks are public so that the scene can tell
// at creation which ones a type overrides; game code never calls them.
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Collider;
struct Collision;

enum HookBit : uint8_t {
  HOOK_UPDATE = 1,
  HOOK_FIXED_UPDATE = 2,
  HOOK_LATE_UPDATE = 4,
  HOOK_TRIGGER = 8,    // any of OnTriggerEnter/Stay/Exit
  HOOK_COLLISION = 16  // OnCollisionEnter or OnCollisionExit
};

class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Starts a routine owned by this behaviour. Refused, with a warning, when the node is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 private:
  friend class Node;
  friend class Scene;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  int listIndex_[4] = {-1, -1, -1, -1};  // update, fixed update, late update, start queue
};

// Which per-frame and contact hooks T overrides, found at compile time.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) bits |= HOOK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) bits |= HOOK_FIXED_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) bits |= HOOK_LATE_UPDATE;
    using OnTrigger = void (Behaviour::*)(Collider&);
    using OnCollision = void (Behaviour::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>)
      bits |= HOOK_TRIGGER;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
      bits |= HOOK_COLLISION;
  }
  return bits;
}
