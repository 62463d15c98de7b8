#pragma once
// Plays a controller's state machine on the nodes below it. Parameters are addressed by
// id (AnimHash of the name, see StringToHash) or by name. Each evaluation, in this order:
//   1. transitions: any-state ones first, then the current state's, in list order; the
//      first whose conditions (and exit time) hold fires and consumes its triggers. During
//      a cross-fade only any-state transitions are tried; one that fires restarts the fade
//      from the state being faded in;
//   2. the playing states advance by dt × speed × the state's speed;
//   3. a finished cross-fade makes its destination the current state;
//   4. the pose is written (properties the playing clips do not animate go back to rest);
//   5. clip events passed in step 2 are delivered to the node's AnimationEventReceiver.
// The AnimationSystem evaluates every enabled animator once per frame; Step evaluates one by
// hand. Disabling the animator (or its node) resets it to the default state and parameter
// defaults unless keepStateOnDisable; values set while disabled are kept. The nodes' values
// when the animator first binds (on Awake, or SetController after it) are their rest values.
// Controllers and clips are assets and must outlive the animator. Main thread only;
// evaluating allocates nothing once bound.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimHash.h"
#include "engine/anim/AnimatorBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/Reflector.h"

enum class AnimatorUpdateMode { NORMAL, UNSCALED_TIME };

template <>
struct EnumTraits<AnimatorUpdateMode> {
  static constexpr std::array<std::pair<AnimatorUpdateMode, std::string_view>, 2> entries{{
      {AnimatorUpdateMode::NORMAL, "normal"},
      {AnimatorUpdateMode::UNSCALED_TIME, "unscaledTime"},
  }};
};

struct AnimatorStateInfo {
  int nameHash = 0;
  float normalizedTime = 0.0f;  // whole passes plus the fraction of the current one
  float length = 0.0f;          // seconds of one pass of the clip
  float speed = 1.0f;           // the state's speed, parameter included
  bool loop = false;
};

class Animator final : public Behaviour {
 public:
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::NORMAL;
  bool keepStateOnDisable = false;

  static constexpr int StringToHash(std::string_view name) { return AnimHash(name); }

  const RuntimeAnimatorController* Controller() const { return controller_; }
  // The last controller set that is not a run-time one: what copies of this node get.
  const RuntimeAnimatorController* AssetController() const { return assetController_; }
  // A new state machine starts at its default state with default parameters; swapping to a
  // controller over the same state machine (an override) keeps state and parameters.
  void SetController(const RuntimeAnimatorController* controller);
  // A controller made at run time, kept alive by this animator.
  void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
  // Wraps the current controller in a run-time override, installs it and answers it.
  std::shared_ptr<AnimatorOverrideController> InstallOverrideController();

  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const { return GetBool(id); }
  bool HasParameter(int id) const;
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
  int ParameterCount() const;
  // [Limit: 0 <= index < ParameterCount()]
  const AnimatorParameterDef& GetParameter(int index) const;

  AnimatorStateInfo GetCurrentStateInfo() const;
  // The state being faded in; an empty record when not in a transition.
  AnimatorStateInfo GetNextStateInfo() const;
  bool IsInTransition() const { return fading_; }
  float NormalizedTime() const { return GetCurrentStateInfo().normalizedTime; }
  bool IsInState(std::string_view stateName) const;
  // Switches at once (the fade, if any, is dropped). Unknown states are logged and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void Play(int stateHash, float normalizedTime = 0.0f);
  void CrossFade(std::string_view stateName, float duration);

  // Finds the animated nodes again, after nodes below were added or replaced: properties
  // bound before keep their rest values, newly found ones take their current values.
  void Rebind();
  // One evaluation by hand, dt in seconds before `speed`.
  void Step(float dt);

  // Room to bind its controller's clips, so that a copy first woken in play binds without
  // allocating.
  void PrepareForPlay() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Animator>& r);

 private:
  friend class AnimationSystem;
  struct Playing {
    int state = -1;
    double time = 0.0;      // clip seconds, unwrapped
    double lastFrom = 0.0;  // where the last advance started
    bool fresh = true;      // the next advance includes its start time
  };
  struct PendingEvent {
    const AnimationClip* clip;
    std::size_t index;
  };

  const AnimatorController* GraphOf() const { return controller_ ? controller_->Graph() : nullptr; }
  const AnimatorController* ReadyGraph() const;
  void AdoptGraph();
  void ResetState();
  void EnsureBound();
  void SetParameter(int id, AnimatorParameterType type, const char* op, float value);
  float StateLength(int state) const;
  float StateSpeed(int state) const;
  float ClipTime(const Playing& p) const;
  AnimatorStateInfo InfoOf(const Playing& p) const;
  void EvaluateTransitions();
  bool CanFire(const AnimatorTransitionDef& t, const Playing& from) const;
  void Fire(const AnimatorTransitionDef& t);
  void StartState(int state, float duration, float normalizedOffset);
  void Advance(Playing& p, double dt);
  void DeliverEvents();

  const RuntimeAnimatorController* controller_ = nullptr;
  const RuntimeAnimatorController* assetController_ = nullptr;
  std::shared_ptr<const RuntimeAnimatorController> ownedController_;
  const AnimatorController* graph_ = nullptr;  // the state machine params_ and the states follow
  AnimatorParameters params_;
  std::vector<const AnimationClip*> clips_;  // per state, overrides applied
  AnimatorBindings bindings_;
  const AnimatorController* boundGraph_ = nullptr;
  uint32_t boundVersion_ = 0;
  bool bound_ = false;
  Playing current_, next_;
  bool fading_ = false;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  std::vector<PendingEvent> pending_;
  int registryIndex_ = -1;
  bool warnedNotPrepared_ = false;
};
