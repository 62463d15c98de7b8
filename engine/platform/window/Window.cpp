/*
 * Opens an SDL window with a GL context and turns SDL's events into game input and lifecycle
 * changes. Open gathers the resources in an Impl and wraps it in a Window only once both exist, so
 * a failed step simply returns and Impl's destructor undoes what was done. PumpEvents then drains
 * SDL's queue, and its helpers update the window's own fields together with the global Screen and
 * Application values that other code reads.
 */
#include "engine/platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Disabling counts per thread and needs a matching enable, so Impl has to be created and destroyed
// on the same thread.
#define GALE_LSAN_DISABLE() __lsan_disable()
#define GALE_LSAN_ENABLE() __lsan_enable()
#else
#define GALE_LSAN_DISABLE()
#define GALE_LSAN_ENABLE()
#endif

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"

// The GL driver keeps state for the process and its vendor library is unloaded at exit,
// which leak checks in sanitised builds would report as our leaks; what it allocates on
// this thread while the window lives is not checked.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  Impl() { GALE_LSAN_DISABLE(); }
  // Runs for half-built windows too, hence the null tests. The context goes before its window, and
  // the video subsystem last, since both belong to it.
  ~Impl() {
    GALE_LSAN_ENABLE();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Window::~Window() = default;

void* Window::NativeWindow() const { return impl_->window; }
void* Window::GlContext() const { return impl_->context; }

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  auto impl = std::make_unique<Impl>();
  // SDL reads the driver hint while it initialises video, so it has to be set before
  // SDL_InitSubSystem.
  if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
#if defined(__linux__) && !defined(__ANDROID__)
  // Asking SDL anyway would have its display libraries print their own complaints.
  if (!config.offscreen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
  // ES contexts through EGL everywhere, so the GL library we link talks to the same driver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // SDL would otherwise also report a touch as a mouse event and the reverse, and one press would
  // be queued twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's back button arrive as SDLK_AC_BACK, which PumpEvents queues as BACK, instead
  // of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  // Without a display SDL may fall back to a driver that shows nothing: a window nobody sees.
  if (!config.offscreen && (driverName == "offscreen" || driverName == "dummy" || driverName == "evdev")) {
    error = "no display available (only SDL's \"" + driverName + "\" video driver works here)";
    return nullptr;
  }
  // The attributes apply to windows and contexts created afterwards, so they must precede
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
  if (!impl->window) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Missing vsync is only a warning: the window still works, and an offscreen one has no display
  // to wait for.
  if (config.vsync && !config.offscreen && SDL_GL_SetSwapInterval(1) != 0) {
    Log::Warning(std::string("no vsync: ") + SDL_GetError());
  }
  // The constructor is private, so make_unique cannot be used.
  std::unique_ptr<Window> w(new Window(std::move(impl)));
  w->UpdateSize();
  if (w->drawableWidth_ <= 0 || w->drawableHeight_ <= 0) {
    // The offscreen driver may report no drawable; the frame target has the asked size.
    w->drawableWidth_ = config.width;
    w->drawableHeight_ = config.height;
    Screen::width = config.width;
    Screen::height = config.height;
  }
  return w;
}

// Refreshes the drawable size and the values in Screen. A size of zero is not passed on to Screen,
// which keeps its last usable one, and Screen::dpi stays as it was when SDL cannot tell the
// density.
void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(impl_->window, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ > 0 && drawableHeight_ > 0) {
    Screen::width = drawableWidth_;
    Screen::height = drawableHeight_;
  }
  float ddpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    int ww = 0, wh = 0;
    // With 1080 drawable pixels across a 540-point window, a reported 96 dpi becomes 192.
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    // Drawable pixels per window point, on high-density displays.
    Screen::dpi = ddpi * (ww > 0 ? static_cast<float>(drawableWidth_) / ww : 1.0f);
  }
}

// Minimising and hiding both lead here, so a repeated state is dropped and the scene hears of each
// change once. The flags are set before the broadcast, so behaviours that read
// Application::isPaused during it see the new state.
void Window::SetPaused(bool paused, Scene& scene) {
  if (paused == paused_) return;
  paused_ = paused;
  Application::isPaused = paused;
  scene.BroadcastApplicationPause(paused);
}

void Window::SetFocused(bool focused, Scene& scene, InputSystem& input) {
  if (focused == focused_) return;
  focused_ = focused;
  Application::isFocused = focused;
  // Queued ahead of the broadcast, so the input system already has the event when behaviours learn
  // of the loss.
  if (!focused) input.Queue({InputEventType::FOCUS_LOST, PointerSource::TOUCH, 0, {}});
  scene.BroadcastApplicationFocus(focused);
}

void Window::PumpEvents(InputSystem& input, Scene& scene) {
  const float h = static_cast<float>(drawableHeight_);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  // For a 540x960 window with a 1080x1920 drawable both factors are 2, and a click at (100, 200)
  // becomes (200, 1520).
  const float sx = ww > 0 ? static_cast<float>(drawableWidth_) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(drawableHeight_) / wh : 1.0f;
  // SDL counts from the top left in window points; the game from the bottom left in pixels.
  auto mousePoint = [&](int x, int y) { return Vector2(x * sx, h - y * sy); };
  // SDL gives finger positions as fractions of the window, so they scale by the drawable size:
  // (0.5, 0.25) on 540x960 becomes (270, 720).
  auto touchPoint = [&](float x, float y) {
    return Vector2(x * static_cast<float>(drawableWidth_), h - y * static_cast<float>(drawableHeight_));
  };
  // The keyboard (on phones) shows while a text field has focus.
  if (Input::TextInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (Input::TextInputWanted()) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the filter claims skips the whole switch, lifecycle cases included, so a filter
    // should answer true for input events only.
    if (filter_ && filter_(&e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, scene);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, scene);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true, scene, input); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false, scene, input); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetPaused(true, scene); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: SetPaused(false, scene); break;
          // SDL sends this for resizes by the user and by program calls alike.
          case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Skips mouse events that SDL made from touches, and buttons other than the left.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::POINTER_DOWN : InputEventType::POINTER_UP,
                     PointerSource::MOUSE, 0, mousePoint(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Queue({InputEventType::POINTER_MOVE, PointerSource::MOUSE, 0, mousePoint(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::POINTER_DOWN
                                    : e.type == SDL_FINGERUP   ? InputEventType::POINTER_UP
                                                               : InputEventType::POINTER_MOVE;
        // The finger id keeps simultaneous touches apart; the mouse uses 0 under its own source.
        input.Queue({type, PointerSource::TOUCH, static_cast<long long>(e.tfinger.fingerId),
                     touchPoint(e.tfinger.x, e.tfinger.y)});
        break;
      }
      case SDL_KEYDOWN:
        // Holding Escape or Return counts once, while Backspace lets key repeats through so that
        // holding it keeps deleting.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          input.Queue({InputEventType::BACK, PointerSource::TOUCH, 0, {}});
        } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
          input.Queue({InputEventType::BACKSPACE, PointerSource::TOUCH, 0, {}});
        } else if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
          input.Queue({InputEventType::SUBMIT, PointerSource::TOUCH, 0, {}});
        }
        break;
      case SDL_TEXTINPUT: {
        InputEvent text{InputEventType::TEXT, PointerSource::TOUCH, 0, {}};
        // Bounded by the array's size and always terminated; longer text is cut.
        std::snprintf(text.text, sizeof(text.text), "%s", e.text.text);
        input.Queue(text);
        break;
      }
      default:
        break;
    }
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }
