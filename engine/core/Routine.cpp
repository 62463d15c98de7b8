#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Time.h"

namespace {

// Freed routine frames wait here for the next routine of their size class; the memory stays
// with the process. Under the address sanitizer every frame is its own block, so that a use
// after the end of a routine is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t FRAME_CLASSES = 0;
#else
constexpr std::size_t FRAME_CLASSES = 16;
#endif
constexpr std::size_t FRAME_GRAIN = 64;  // bytes; classes up to FRAME_CLASSES * FRAME_GRAIN
struct FreeFrame {
  FreeFrame* next;
};
thread_local std::array<FreeFrame*, FRAME_CLASSES> freeFrames{};

std::size_t FrameClass(std::size_t size) { return (size + FRAME_GRAIN - 1) / FRAME_GRAIN; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c == 0 || c > FRAME_CLASSES) return ::operator new(size);
  FreeFrame*& head = freeFrames[c - 1];
  if (FreeFrame* frame = head) {
    head = frame->next;
    return frame;
  }
  return ::operator new(c * FRAME_GRAIN);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!frame) return;
  if (c == 0 || c > FRAME_CLASSES) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = freeFrames[c - 1];
  freeFrames[c - 1] = f;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = Handle::from_address(p.continuation.address());
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.state = caller.promise().state;
  child.continuation = caller;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void RoutineWait::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = kind;
  s->readyFrame = Time::frameCount + (kind == WaitKind::END_OF_FRAME ? 0 : 1);
  if (kind == WaitKind::SCALED_SECONDS) s->wakeTime = static_cast<double>(Time::time) + seconds;
  if (kind == WaitKind::UNSCALED_SECONDS) s->wakeTime = static_cast<double>(Time::unscaledTime) + seconds;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : active_) {
    if (s->top) s->top.destroy();
  }
}

void RoutineScheduler::Reserve(std::size_t count) {
  active_.reserve(count);
  spare_.reserve(count);
  while (active_.size() + spare_.size() < count) spare_.push_back(std::make_unique<RoutineState>());
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::unique_ptr<RoutineState> s;
  if (spare_.empty()) {
    s = std::make_unique<RoutineState>();
    // Every state may come back to the spare list at once: its room is made now, while a state
    // is made anyway, rather than when they come back in play.
    if (spare_.capacity() < active_.size() + 1) spare_.reserve(2 * (active_.size() + 1));
  } else {
    s = std::move(spare_.back());
    spare_.pop_back();
    *s = RoutineState{};
  }
  s->owner = &owner;
  s->top = h;
  s->leaf = h;
  s->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  h.promise().state = s.get();
  RoutineState& ref = *s;
  active_.push_back(std::move(s));
  ResumeOne(ref);
  return {ref.id};
}

void RoutineScheduler::ResumeOne(RoutineState& s) {
  s.wait = WaitKind::NONE;
  s.running = true;
  ++resumeDepth_;
  s.leaf.resume();
  --resumeDepth_;
  s.running = false;
  if (s.finished || s.stopped) Kill(s);
}

void RoutineScheduler::Kill(RoutineState& s) {
  s.stopped = true;
  s.owner = nullptr;
  // A routine that stops itself is still on the stack: its frame goes when it returns here.
  if (s.running) return;
  if (s.top) s.top.destroy();
  s.top = {};
  s.leaf = {};
  needsCompaction_ = true;
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& s : active_) {
    // Ids are unique, and Kill may compact the list under this loop: stop looking at once.
    if (s->id == handle.id && !s->stopped) {
      Kill(*s);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineState& s = *active_[i];
    if (s.owner == &owner && !s.stopped) Kill(s);
  }
}

void RoutineScheduler::ResumeTimed() {
  ++resumeDepth_;
  // Routines started while resuming are appended; they ran already and wait for a later frame.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineState& s = *active_[i];
    if (s.stopped || s.running || s.readyFrame > Time::frameCount) continue;
    bool due = false;
    switch (s.wait) {
      case WaitKind::NEXT_FRAME: due = true; break;
      case WaitKind::SCALED_SECONDS: due = static_cast<double>(Time::time) >= s.wakeTime; break;
      case WaitKind::UNSCALED_SECONDS: due = static_cast<double>(Time::unscaledTime) >= s.wakeTime; break;
      default: break;
    }
    if (due) ResumeOne(s);
  }
  --resumeDepth_;
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++resumeDepth_;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    RoutineState& s = *active_[i];
    if (s.stopped || s.running || s.wait != WaitKind::END_OF_FRAME || s.readyFrame > Time::frameCount) continue;
    // One that waits for the end of frame again from here gets the next frame's.
    s.readyFrame = Time::frameCount + 1;
    ResumeOne(s);
  }
  --resumeDepth_;
  Compact();
}

std::size_t RoutineScheduler::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const auto& s) { return !s->stopped; }));
}

void RoutineScheduler::Compact() {
  if (resumeDepth_ > 0 || !needsCompaction_) return;
  for (std::size_t i = 0; i < active_.size();) {
    if (active_[i]->stopped && !active_[i]->running) {
      if (active_[i]->top) active_[i]->top.destroy();
      spare_.push_back(std::move(active_[i]));
      active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  needsCompaction_ = false;
}
