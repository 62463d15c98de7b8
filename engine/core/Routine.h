#pragma once
// Timed routines as C++20 coroutines, started on a behaviour:
//
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. Waits resume in the frame
// phase after Update (seconds and next frame) or after rendering (end of frame),
// never in the frame that began the wait. A routine may co_await another Routine,
// which then runs to its end before the caller goes on. Routines stop when their
// behaviour's node is deactivated or destroyed; code after the current wait never runs.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

class Behaviour;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames are recycled by size (coin flights and delayed releases start routines in play).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Awaiting a routine from another routine runs it as a step of the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }

  // Makes `count` frames of the routines `make` returns and drops them unstarted, so that
  // as many of that kind started later reuse them. All are held until the last is made:
  // a frame dropped at once would only be taken again by the next.
  template <class Make>
  static void MakeFramesAhead(std::size_t count, Make make) {
    std::vector<Routine> frames;
    frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) frames.push_back(make());
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind : uint8_t { NONE, SCALED_SECONDS, UNSCALED_SECONDS, NEXT_FRAME, END_OF_FRAME };

struct RoutineState {
  Behaviour* owner = nullptr;  // cleared when stopped; owners stop their routines before dying
  Routine::Handle top;
  Routine::Handle leaf;  // the innermost routine, which the next resume continues
  WaitKind wait = WaitKind::NONE;
  double wakeTime = 0.0;
  int64_t readyFrame = 0;
  uint32_t id = 0;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

struct RoutineWait {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Game-clock seconds; with a time scale of 0 it waits until time flows again.
inline RoutineWait WaitForSeconds(float s) { return {WaitKind::SCALED_SECONDS, s}; }
inline RoutineWait WaitForSecondsRealtime(float s) { return {WaitKind::UNSCALED_SECONDS, s}; }
inline RoutineWait NextFrame() { return {WaitKind::NEXT_FRAME, 0.0f}; }
inline RoutineWait EndOfFrame() { return {WaitKind::END_OF_FRAME, 0.0f}; }

// Handle of a started routine, for StopRoutine. Zero means none.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Owns every started routine of a scene and resumes them in the frame phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  // Room for `count` routines at once, so that starting them allocates nothing (their
  // frames aside: see Routine::promise_type::operator new).
  void Reserve(std::size_t count);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  // Resumes the routines whose second or next-frame waits are over (after Update).
  void ResumeTimed();
  // Resumes the routines waiting for the end of the frame (after rendering).
  void ResumeEndOfFrame();
  std::size_t ActiveCount() const;

 private:
  void ResumeOne(RoutineState& s);
  void Kill(RoutineState& s);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> active_;
  std::vector<std::unique_ptr<RoutineState>> spare_;
  uint32_t nextId_ = 1;
  int resumeDepth_ = 0;
  bool needsCompaction_ = false;
};
