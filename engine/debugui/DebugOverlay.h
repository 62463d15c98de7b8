#pragma once
// Dear ImGui drawn over the game's frame, in a window with a GL context (windowed and
// offscreen runs). While open, it sees every input event first and keeps the ones it wants
// (a press that starts on one of its windows, up to its release; keys while one of its fields
// has focus): those never reach the game. While closed it does no ImGui work at all and every event goes to the game.
//
// Main thread only; lives shorter than the window and the render system it attaches to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"

class RenderSystem;
class Window;

class DebugOverlay : public CurrentInstance<DebugOverlay> {
 public:
  // Null with a reason when the window has no GL context.
  static std::unique_ptr<DebugOverlay> Attach(Window& window, RenderSystem& render, std::string& error);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  void SetOpen(bool open) { open_ = open; }
  bool IsOpen() const { return open_; }
  // The panel's widgets, called once a drawn frame while open (DebugGui.h's calls).
  void SetContents(std::function<void()> draw) { contents_ = std::move(draw); }
  // Frames the overlay built and drew; it does not move while closed.
  int64_t FramesBuilt() const { return framesBuilt_; }

 private:
  DebugOverlay(Window& window, RenderSystem& render);
  bool Filter(const void* event);
  void Draw();

  Window& window_;
  RenderSystem& render_;
  std::function<void()> contents_;
  bool open_ = false;
  int64_t framesBuilt_ = 0;
  float pointerX_ = 0.0f;  // window units, from the top left
  float pointerY_ = 0.0f;
  bool pointerKnown_ = false;
  bool pointerDown_ = false;  // a press the panel holds
  bool capturing_ = false;
};
