#pragma once
// The game's window and its OpenGL ES 3.0 context on SDL2, and the application's
// lifecycle events. PumpEvents hands touches, mouse and keys to the input system, sends
// focus changes (window input focus) and pause changes (minimised or hidden, or the app
// going to the background on phones, and back) to the scene's behaviours, writes the
// screen size on resize, and asks the application to quit when the window is closed.
//
// Main thread only. One window at a time.
#include <functional>
#include <memory>
#include <string>

class InputSystem;
class Scene;

struct WindowConfig {
  std::string title = "Gale";
  int width = 540;   // a portrait window on desktop
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  // No visible window: SDL's offscreen driver (frames are read back, never shown).
  bool offscreen = false;
};

class Window {
 public:
  // Null with a one-line reason when there is no display or no usable context.
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PumpEvents(InputSystem& input, Scene& scene);
  void SwapBuffers();
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  bool IsPaused() const { return paused_; }
  // An overlay drawn over the game (the testers' panel) sees every event first; the input
  // events it answers true for never reach the game. The event is an SDL_Event.
  using EventFilter = std::function<bool(const void* event)>;
  void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }
  // The SDL window and its GL context, for that overlay's backends.
  void* NativeWindow() const;
  void* GlContext() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void UpdateSize();
  void SetPaused(bool paused, Scene& scene);
  void SetFocused(bool focused, Scene& scene, InputSystem& input);

  std::unique_ptr<Impl> impl_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  bool paused_ = false;
  bool focused_ = true;
  EventFilter filter_;
};
