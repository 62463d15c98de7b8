/*
 * Turns queued events into the touches, mouse state and keys that Input answers. Queue only
 * stores; BeginFrame clears the last frame's one-shot state, feeds the queue to Apply in order,
 * settles each slot's phase and calls Publish to copy the slots out. Apply refuses an event that
 * would give a touch a second phase change in the frame, and that event and all behind it stay
 * queued.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace {
InputSystem*& Live() {
  static InputSystem* live = nullptr;
  return live;
}
}  // namespace

// One finger or mouse press, kept from its down event until the BeginFrame after its end. Source
// and pointerId identify it together, because a platform finger id may also be 0 like the mouse's.
struct InputSystem::Slot {
  PointerSource source;
  long long pointerId;
  int fingerId;
  bool primary;
  Vector2 position;
  Vector2 frameStart;  // position when this frame began
  TouchPhase phase;
  bool beganNow;       // went down in this frame
  bool finishedNow;    // ended or was cancelled in this frame
  float lastMoveTime;
  float deltaTime;
};

InputSystem::InputSystem() {
  previous_ = Live();
  Live() = this;
  queue_.reserve(64);
  slots_.reserve(Input::MAX_TOUCHES);
}

InputSystem::~InputSystem() {
  if (Live() == this) Live() = previous_;
}

InputSystem* InputSystem::Instance() { return Live(); }

void InputSystem::Queue(const InputEvent& event) { queue_.push_back(event); }

InputSystem::Slot* InputSystem::FindSlot(PointerSource source, long long pointerId) {
  for (Slot& s : slots_) {
    if (s.source == source && s.pointerId == pointerId) return &s;
  }
  return nullptr;
}

// False when the event must wait for the next frame: a touch shows one phase change a frame.
bool InputSystem::Apply(const InputEvent& e) {
  Input::State& st = Input::Mutable();
  const bool pointer = e.type == InputEventType::POINTER_DOWN || e.type == InputEventType::POINTER_MOVE ||
                       e.type == InputEventType::POINTER_UP || e.type == InputEventType::POINTER_CANCEL;
  if (e.source == PointerSource::MOUSE && pointer) {
    st.mousePosition = e.position;
  }
  Slot* slot = FindSlot(e.source, e.pointerId);
  switch (e.type) {
    case InputEventType::BACK:
      st.backDown = true;
      return true;
    case InputEventType::TEXT:
      st.typed += e.text;
      return true;
    case InputEventType::BACKSPACE:
      ++st.backspaces;
      return true;
    case InputEventType::SUBMIT:
      st.submit = true;
      return true;
    case InputEventType::FOCUS_LOST:
      // Checked before anything changes: a touch that began in this frame has to be seen as BEGAN
      // first, so the whole event waits.
      for (const Slot& s : slots_) {
        if (s.beganNow) return false;
      }
      for (Slot& s : slots_) {
        // A touch that already ended in this frame keeps ENDED instead of turning into CANCELLED.
        if (!s.finishedNow) {
          s.phase = TouchPhase::CANCELLED;
          s.finishedNow = true;
        }
      }
      if (st.mouseHeld) st.mouseUp = true;
      st.mouseHeld = false;
      return true;
    case InputEventType::POINTER_DOWN: {
      // The pointer's previous touch must still be shown as finished. Its slot is erased at the
      // next BeginFrame, and this press then gets a new one.
      if (slot && slot->finishedNow) return false;
      if (slot) {
        slot->position = e.position;
        return true;
      }
      // The press is consumed without a slot, so its later moves and release find none and are
      // dropped as well.
      if (slots_.size() >= static_cast<std::size_t>(Input::MAX_TOUCHES)) return true;  // more fingers than we track
      // Takes the lowest id not in use: with 0 and 2 held, the next finger gets 1.
      int id = 0;
      while (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.fingerId == id; })) ++id;
      const bool primary = !primaryClaimed_;
      primaryClaimed_ = true;
      slots_.push_back({e.source, e.pointerId, id, primary, e.position, e.position, TouchPhase::BEGAN, true, false,
                        Time::unscaledTime, 0.0f});
      if (e.source == PointerSource::MOUSE) {
        st.mouseHeld = true;
        st.mouseDown = true;
      }
      return true;
    }
    case InputEventType::POINTER_MOVE:
      if (!slot) return true;  // the mouse moving with its button up
      if (slot->finishedNow) return false;
      slot->position = e.position;
      return true;
    case InputEventType::POINTER_UP:
    case InputEventType::POINTER_CANCEL:
      if (!slot) return true;
      if (slot->beganNow || slot->finishedNow) return false;
      slot->position = e.position;
      slot->phase = e.type == InputEventType::POINTER_UP ? TouchPhase::ENDED : TouchPhase::CANCELLED;
      slot->finishedNow = true;
      if (e.source == PointerSource::MOUSE) {
        st.mouseHeld = false;
        st.mouseUp = true;
      }
      return true;
  }
  return true;
}

void InputSystem::BeginFrame() {
  Input::State& st = Input::Mutable();
  st.backDown = st.mouseDown = st.mouseUp = st.submit = false;
  st.typed.clear();
  st.backspaces = 0;
  // Touches reported as ended or cancelled last frame are gone now.
  std::erase_if(slots_, [](const Slot& s) { return s.phase == TouchPhase::ENDED || s.phase == TouchPhase::CANCELLED; });
  // Must come after the erase. If A goes down first, B joins and A lifts, B keeps the claim alive,
  // so a new finger C is not primary either; once all are gone, the next press is.
  if (slots_.empty()) primaryClaimed_ = false;
  for (Slot& s : slots_) {
    s.frameStart = s.position;
    s.beganNow = s.finishedNow = false;
  }
  std::size_t i = 0;
  for (; i < queue_.size(); ++i) {
    // Stopping here, not skipping, keeps the order: a Back press queued behind a waiting release
    // also waits a frame.
    if (!Apply(queue_[i])) break;
  }
  // Whatever had to wait keeps its order for the next frame.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i));
  for (Slot& s : slots_) {
    const bool moved = !(s.position == s.frameStart);
    if (moved) {
      // Unchanged while the touch rests: moves seen at 2.0 and 2.5 seconds give 0.5, which stays
      // until the next move.
      s.deltaTime = Time::unscaledTime - s.lastMoveTime;
      s.lastMoveTime = Time::unscaledTime;
    }
    // BEGAN, ENDED and CANCELLED were set by Apply and win over any movement in the same frame.
    if (!s.beganNow && !s.finishedNow) s.phase = moved ? TouchPhase::MOVED : TouchPhase::STATIONARY;
  }
  Publish();
}

void InputSystem::Publish() {
  Input::State& st = Input::Mutable();
  st.touchCount = 0;
  const auto primary = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.primary; });
  if (primary == slots_.end()) return;  // the first finger lifted: the others never take its place
  auto put = [&](const Slot& s) {
    // Cannot run past the array, since Apply never tracks more than MAX_TOUCHES slots.
    Touch& t = st.touches[static_cast<std::size_t>(st.touchCount++)];
    t.fingerId = s.fingerId;
    t.position = s.position;
    t.deltaPosition = s.position - s.frameStart;
    t.phase = s.phase;
    t.deltaTime = s.deltaTime;
    t.tapCount = 1;
  };
  // Goes first whatever its place in slots_, as touch 0 must be the first finger.
  put(*primary);
  for (const Slot& s : slots_) {
    if (!s.primary) put(s);
  }
}

