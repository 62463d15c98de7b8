#pragma once
// Turns queued platform or scripted events into the frame's touches (the frame loop's
// BeginFrame). A touch changes phase at most once a frame: a press and release that come
// in the same frame show as BEGAN in this frame and ENDED in the next, so no tap is lost.
// Moves in the frame a touch began keep it BEGAN; a frame with no new position makes it
// STATIONARY; an ENDED or CANCELLED touch is gone the frame after.
// Current() is the most recently made input system that is still alive.
#include <cstdint>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"

class InputSystem final : public EngineSystem, public CurrentInstance<InputSystem> {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void Queue(const InputEvent& event);
  void BeginFrame() override;
  std::size_t PendingCount() const { return queue_.size(); }

 private:
  struct Slot;
  bool Apply(const InputEvent& e);
  Slot* FindSlot(PointerSource source, long long pointerId);
  void Publish();

  std::vector<InputEvent> queue_;
  std::vector<InputEvent> carry_;
  std::vector<Slot> slots_;
  bool primaryClaimed_ = false;  // a first touch exists or the fingers that followed it remain
};
