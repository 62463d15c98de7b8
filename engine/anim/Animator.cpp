/*
 * Runs the state machine of one node. Each Step binds if needed, picks a transition, advances the
 * playing state and, during a fade, the one fading in, writes the pose and finally delivers the
 * events it collected. State indices are shared by the graph's states and clips_, so both must
 * come from the same binding. A change of controller or of its version leads to a new binding,
 * while parameters and playing state are reset only when the graph itself changes.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
// Copies of a node take the designer's controller: a run-time override belongs to its animator.
const RuntimeAnimatorController* GetController(const Animator& a) { return a.AssetController(); }
void SetControllerField(Animator& a, const RuntimeAnimatorController* c) { a.SetController(c); }
// Events collected beyond this in one frame still fire; the buffer just grows once.
constexpr std::size_t PENDING_EVENTS_RESERVE = 16;
}  // namespace

void Animator::Reflect(Reflector<Animator>& r) {
  r.Property<const RuntimeAnimatorController*>("controller", &GetController, &SetControllerField)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

void Animator::SetController(const RuntimeAnimatorController* controller) {
  // Passing the controller this animator already owns must not release it, or the pointer stored
  // below would dangle. Another pointer drops the owned one and becomes the asset that copies of
  // the node receive.
  if (!ownedController_ || ownedController_.get() != controller) {
    ownedController_.reset();
    assetController_ = controller;
  }
  controller_ = controller;
  AdoptGraph();
}

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  // The raw pointer is taken before the move empties the argument. assetController_ stays as it
  // was, so copies still get the designer's controller.
  controller_ = controller.get();
  ownedController_ = std::move(controller);
  AdoptGraph();
}

std::shared_ptr<AnimatorOverrideController> Animator::InstallOverrideController() {
  // The override is built on the current controller and receives its owning pointer too, before
  // SetController replaces that pointer here.
  auto ov = std::make_shared<AnimatorOverrideController>(controller_, ownedController_);
  SetController(std::shared_ptr<const RuntimeAnimatorController>(ov));
  return ov;
}

// Null unless the graph is prepared and has at least one state. Code that indexes states goes
// through this check first or runs only once bound.
const AnimatorController* Animator::ReadyGraph() const {
  const AnimatorController* g = GraphOf();
  return g && g->IsPrepared() && !g->states.empty() ? g : nullptr;
}

void Animator::AdoptGraph() {
  const AnimatorController* g = GraphOf();
  // A controller over the same graph keeps parameters and playing state, so clips can be swapped
  // in the middle of a state; only the bindings are made again.
  if (g != graph_) {
    graph_ = g;
    params_.Reset(graph_);
    ResetState();
  }
  bound_ = false;
  if (HasAwoken()) EnsureBound();
}

void Animator::ResetState() {
  fading_ = false;
  fadeElapsed_ = fadeDuration_ = 0.0f;
  next_ = {};
  current_ = {};
  if (const AnimatorController* g = ReadyGraph()) current_.state = g->DefaultStateIndex();
}

// Cheap to call on each Step, since it returns at once while graph and controller version match
// the last binding. Without a ready graph it leaves bound_ alone, which AdoptGraph and Rebind have
// cleared beforehand.
void Animator::EnsureBound() {
  const AnimatorController* g = ReadyGraph();
  if (!g) {
    // Reported once per animator, as Step would otherwise log it each frame. Having no controller
    // at all is not an error.
    if (GraphOf() && !warnedNotPrepared_) {
      warnedNotPrepared_ = true;
      Log::Error(this, "Animator of {}: its controller is not prepared (call Prepare on controllers made in code)",
                 node().Name());
    }
    return;
  }
  if (bound_ && boundGraph_ == g && boundVersion_ == controller_->Version()) return;
  // The state is still -1 if the graph was not ready when it was adopted; now the default state
  // can be chosen.
  if (current_.state < 0) ResetState();
  clips_.clear();
  // One entry per state in state order, null where no clip resolves, so that a state index also
  // finds its clip.
  for (const auto& st : g->states) clips_.push_back(controller_->ResolveClip(st.clip));
  bindings_.Bind(node(), clips_);
  boundGraph_ = g;
  boundVersion_ = controller_->Version();
  bound_ = true;
}

void Animator::Rebind() {
  bound_ = false;
  EnsureBound();
}

void Animator::SetParameter(int id, AnimatorParameterType type, const char* op, float value) {
  const int i = params_.Find(id, type, op, node().Name(), this);
  // A negative index means the parameter was not found for this use, and nothing is written.
  if (i >= 0) params_.Set(i, value);
}

void Animator::SetFloat(int id, float value) { SetParameter(id, AnimatorParameterType::FLOAT, "SetFloat", value); }

float Animator::GetFloat(int id) const { return params_.ValueOf(id); }

void Animator::SetBool(int id, bool value) {
  SetParameter(id, AnimatorParameterType::BOOL, "SetBool", value ? 1.0f : 0.0f);
}

bool Animator::GetBool(int id) const { return params_.ValueOf(id) != 0.0f; }

void Animator::SetTrigger(int id) { SetParameter(id, AnimatorParameterType::TRIGGER, "SetTrigger", 1.0f); }

void Animator::ResetTrigger(int id) { SetParameter(id, AnimatorParameterType::TRIGGER, "ResetTrigger", 0.0f); }

bool Animator::HasParameter(int id) const { return params_.Has(id); }

int Animator::ParameterCount() const { return params_.Count(); }

const AnimatorParameterDef& Animator::GetParameter(int index) const {
  return graph_->parameters[static_cast<std::size_t>(index)];  // Check ParameterCount() first.
}

// A state without a clip, or one asked for before binding, counts as one second long, so divisions
// by the length stay finite.
float Animator::StateLength(int state) const {
  const AnimationClip* c = state >= 0 && static_cast<std::size_t>(state) < clips_.size() ? clips_[static_cast<std::size_t>(state)] : nullptr;
  return c ? c->Length() : 1.0f;
}

float Animator::StateSpeed(int state) const {
  const AnimatorStateDef& st = graph_->states[static_cast<std::size_t>(state)];
  // The parameter multiplies the state's own speed: 2 with a parameter at 0.5 plays at 1, and a
  // negative parameter plays backwards.
  return st.speedParameterIndex >= 0 ? st.speed * params_.Value(st.speedParameterIndex) : st.speed;
}

float Animator::ClipTime(const Playing& p) const {
  const double len = StateLength(p.state);
  if (graph_->states[static_cast<std::size_t>(p.state)].loop) {
    // fmod keeps the sign of the time, so backwards play needs the shift: with length 2, a time of
    // -0.5 becomes 1.5. States that do not loop hold their first or last frame instead.
    double t = std::fmod(p.time, len);
    return static_cast<float>(t < 0.0 ? t + len : t);
  }
  return static_cast<float>(std::clamp(p.time, 0.0, len));
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
  AnimatorStateInfo info;
  if (!ReadyGraph() || p.state < 0) return info;
  const AnimatorStateDef& st = graph_->states[static_cast<std::size_t>(p.state)];
  info.nameHash = st.nameHash;
  info.length = StateLength(p.state);
  // Not wrapped: 3 seconds into a 2 second loop reads 1.5, the whole part being the passes
  // completed.
  info.normalizedTime = static_cast<float>(p.time / info.length);
  info.speed = StateSpeed(p.state);
  info.loop = st.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const { return InfoOf(current_); }

AnimatorStateInfo Animator::GetNextStateInfo() const { return fading_ ? InfoOf(next_) : AnimatorStateInfo{}; }

bool Animator::IsInState(std::string_view stateName) const {
  return ReadyGraph() && current_.state >= 0 && graph_->states[static_cast<std::size_t>(current_.state)].name == stateName;
}

void Animator::Play(std::string_view stateName, float normalizedTime) { Play(StringToHash(stateName), normalizedTime); }

void Animator::Play(int stateHash, float normalizedTime) {
  const AnimatorController* g = ReadyGraph();
  const int s = g ? g->FindState(stateHash) : -1;
  if (s < 0) {
    Log::Warning(this, "Animator of {}: no state with id {} to play", node().Name(), stateHash);
    return;
  }
  // A duration of 0 switches at once and drops a fade in progress.
  StartState(s, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
  const AnimatorController* g = ReadyGraph();
  const int s = g ? g->FindStateByName(stateName) : -1;
  if (s < 0) {
    Log::Warning(this, "Animator of {}: no state \"{}\" to fade to", node().Name(), stateName);
    return;
  }
  StartState(s, duration, 0.0f);
}

void Animator::StartState(int state, float duration, float normalizedOffset) {
  Playing p;
  p.state = state;
  // The offset is a fraction of the state's length: 0.25 of a 2 second clip starts at 0.5 seconds.
  // With lastFrom equal to time, no exit time counts as crossed yet.
  p.time = p.lastFrom = static_cast<double>(normalizedOffset) * StateLength(state);
  // Makes the first Advance include an event lying exactly at the start time, which the half-open
  // window would otherwise skip.
  p.fresh = true;
  if (duration <= 0.0f) {
    current_ = p;
    fading_ = false;
    return;
  }
  // Interrupting a fade promotes the incoming state and drops the outgoing one, so there are never
  // more than two states to blend.
  if (fading_) current_ = next_;
  next_ = p;
  fading_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = duration;
}

bool Animator::CanFire(const AnimatorTransitionDef& t, const Playing& from) const {
  if (!params_.ConditionsHold(t)) return false;
  if (!t.hasExitTime) return true;
  const double len = StateLength(from.state);
  const double n0 = from.lastFrom / len, n1 = from.time / len;
  const double e = t.exitTime;
  // Exit 0.9 in a step from 0.85 to 0.95: floor(0.05) is 0 and floor(-0.05) is -1, so it fires.
  // The next step, 0.95 to 1.05, gives 0 and 0 and does not. Exit times of 1 or more use the plain
  // comparison below, which stays true once reached.
  if (graph_->states[static_cast<std::size_t>(from.state)].loop && e < 1.0) {
    // Once per pass, in the frame that crossed it.
    return std::floor(n1 - e) > std::floor(n0 - e);
  }
  return n1 >= e;
}

void Animator::Fire(const AnimatorTransitionDef& t) {
  // Triggers are used up only by the transition that fires, so one set earlier waits until some
  // transition takes it.
  params_.ConsumeTriggers(t);
  StartState(t.toIndex, t.duration, t.offset);
}

void Animator::EvaluateTransitions() {
  // During a fade the incoming state is the active one: any-state transitions measure exit time
  // against it and compare it for self transitions.
  const Playing& active = fading_ ? next_ : current_;
  for (const auto& t : graph_->anyStateTransitions) {
    if (!t.canTransitionToSelf && t.toIndex == active.state) continue;
    if (CanFire(t, active)) {
      Fire(t);
      return;
    }
  }
  // A state's own transitions wait until the fade is over; only the any-state ones can interrupt
  // it. The first match in list order wins.
  if (fading_) return;
  for (const auto& t : graph_->states[static_cast<std::size_t>(current_.state)].transitions) {
    if (CanFire(t, current_)) {
      Fire(t);
      return;
    }
  }
}

void Animator::Advance(Playing& p, double dt) {
  p.lastFrom = p.time;
  // The unwrapped time keeps growing over loops, which lets event passes and exit times be
  // counted.
  p.time += dt * StateSpeed(p.state);
  const AnimationClip* clip = clips_[static_cast<std::size_t>(p.state)];
  if (clip) {
    const bool loop = graph_->states[static_cast<std::size_t>(p.state)].loop;
    // Events are only noted here, as clip and index. Running handlers now could change the state
    // while it is being advanced.
    clip->ForEachEventPassed(p.lastFrom, p.time, p.fresh, loop,
                             [this, clip](std::size_t i) { pending_.push_back({clip, i}); });
  }
  p.fresh = false;
}

void Animator::Step(float dt) {
  EnsureBound();
  if (!bound_) return;
  const double scaled = static_cast<double>(dt) * speed;
  // Runs before the advance, so exit times are tested on the stretch played in the previous step,
  // and a state started here already moves in this frame.
  EvaluateTransitions();
  Advance(current_, scaled);
  if (fading_) {
    Advance(next_, scaled);
    // The absolute value lets a fade finish under a negative speed too; at speed 0 it stands still
    // with the states.
    fadeElapsed_ += static_cast<float>(std::fabs(scaled));
    if (fadeElapsed_ >= fadeDuration_) {
      // The incoming state carries its time over, so it continues without a jump.
      current_ = next_;
      fading_ = false;
    }
  }
  if (fading_) {
    // The weight is that of the incoming state: 0.05 of a 0.2 second fade gives 0.25. It stays
    // below 1, as a finished fade was ended above, and the duration is positive because StartState
    // fades only then.
    bindings_.Evaluate(current_.state, ClipTime(current_), next_.state, ClipTime(next_), fadeElapsed_ / fadeDuration_);
  } else {
    bindings_.Evaluate(current_.state, ClipTime(current_), -1, 0.0f, 0.0f);
  }
  // Comes last, so handlers find the pose written, and a state they start is first advanced by the
  // next step.
  DeliverEvents();
}

void Animator::DeliverEvents() {
  if (pending_.empty()) return;
  auto* receiver = node().GetComponent<AnimationEventReceiver>();
  // By index: a handler may step other animators or rewrite events, never this list's past.
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const PendingEvent pe = pending_[k];
    // An earlier handler may have shortened the clip's shared event list, leaving this index past
    // its end.
    if (pe.index >= pe.clip->Events().size()) continue;
    const AnimationEvent& e = pe.clip->Events()[pe.index];
    if ((receiver ? receiver->Deliver(e) : 0) == 0) {
      Log::Warning(this, "Animation event {} of clip {} has no receiver on {}", e.functionName, pe.clip->Name(),
                   node().Name());
    }
  }
  pending_.clear();
}

void Animator::PrepareForPlay() {
  pending_.reserve(PENDING_EVENTS_RESERVE);
  const AnimatorController* g = ReadyGraph();
  if (!g) return;
  // Uses a local list, so reserving ahead of play changes neither the current binding nor clips_.
  std::vector<const AnimationClip*> clips;
  clips.reserve(g->states.size());
  for (const auto& st : g->states) clips.push_back(controller_->ResolveClip(st.clip));
  clips_.reserve(clips.size());
  bindings_.Reserve(clips);
}

void Animator::Awake() {
  pending_.reserve(PENDING_EVENTS_RESERVE);
  EnsureBound();
}

void Animator::OnEnable() { AnimationSystem::Add(*this); }

void Animator::OnDisable() {
  AnimationSystem::Remove(*this);
  // Unless the state is kept, enabling again starts from the default state with parameters at
  // their initial values.
  if (!keepStateOnDisable) {
    params_.Reset(graph_);
    ResetState();
  }
}

// After OnDisable this finds the slot at -1 and does nothing.
void Animator::OnDestroy() { AnimationSystem::Remove(*this); }
