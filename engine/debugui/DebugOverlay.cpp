#include "engine/debugui/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/window/Window.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

float DebugOverlay::ScaleFor(int windowWidth, int windowHeight, float dpi) {
  // ImGui's sizes suit a monitor of some 96 dpi, and a phone's screen about 360 units across
  // held at reading distance. In steps of a half: its built-in font is drawn in pixels and
  // stays sharp at whole and half multiples.
  const float shorter = static_cast<float>(std::min(windowWidth, windowHeight));
  const float raw = dpi > 0.0f ? dpi / 96.0f : shorter / 360.0f;
  return std::clamp(std::round(raw * 2.0f) / 2.0f, 1.0f, 4.0f);
}

namespace {

// Dots per inch of window units on the window's display; 0 when the display does not say.
float WindowDpi(SDL_Window* window) {
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) return 0.0f;
  int units = 0, pixels = 0, h = 0;
  SDL_GetWindowSize(window, &units, &h);
  SDL_GL_GetDrawableSize(window, &pixels, &h);
  return units > 0 && pixels > 0 ? dpi * static_cast<float>(units) / static_cast<float>(pixels) : dpi;
}

}  // namespace

std::unique_ptr<DebugOverlay> DebugOverlay::Attach(Window& window, RenderSystem& render, std::string& error) {
  auto* sdlWindow = static_cast<SDL_Window*>(window.NativeWindow());
  if (!sdlWindow || !window.GlContext()) {
    error = "the window has no GL context";
    return nullptr;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's layout is not worth a file in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow, &w, &h);
  const float scale = ScaleFor(w, h, WindowDpi(sdlWindow));
  ImFontConfig font;
  font.SizePixels = std::round(13.0f * scale);
  io.Fonts->AddFontDefault(&font);
  ImGui::GetStyle().ScaleAllSizes(scale);
  if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, window.GlContext()) || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
    ImGui::DestroyContext();
    error = "the overlay's backends could not start";
    return nullptr;
  }
  auto overlay = std::unique_ptr<DebugOverlay>(new DebugOverlay(window, render));
  overlay->scale_ = scale;
  return overlay;
}

DebugOverlay::DebugOverlay(Window& window, RenderSystem& render) : window_(window), render_(render) {
  window_.SetEventFilter([this](const void* event) { return Filter(event); });
  render_.SetOverlay([this] { Draw(); });
}

DebugOverlay::~DebugOverlay() {
  window_.SetEventFilter({});
  render_.SetOverlay({});
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

namespace {
// Whether a point (window units) lies on one of the windows drawn last frame.
bool OverPanel(float x, float y) {
  const ImGuiContext* context = ImGui::GetCurrentContext();
  if (!context) return false;
  for (const ImGuiWindow* w : context->Windows) {
    if (w->Active && !w->Hidden && w->Rect().Contains(ImVec2(x, y))) return true;
  }
  return false;
}
}  // namespace

bool DebugOverlay::Filter(const void* event) {
  if (!open_) return false;
  const auto& e = *static_cast<const SDL_Event*>(event);
  ImGui_ImplSDL2_ProcessEvent(&e);
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_.NativeWindow()), &w, &h);
  // A press that lands on the panel belongs to it until released: the game sees none of it.
  auto press = [&](float x, float y, bool down) {
    pointerX_ = x;
    pointerY_ = y;
    pointerKnown_ = true;
    if (down) {
      capturing_ = OverPanel(x, y);  // popups and drop-downs are windows too
      pointerDown_ = capturing_;
      return capturing_;
    }
    const bool consumed = capturing_;
    capturing_ = false;
    pointerDown_ = false;
    return consumed;
  };
  auto move = [&](float x, float y) {
    pointerX_ = x;
    pointerY_ = y;
    pointerKnown_ = true;
    return capturing_;
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return press(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEMOTION:
      return move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return press(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h), e.type == SDL_FINGERDOWN);
    case SDL_FINGERMOTION:
      return move(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
    case SDL_MOUSEWHEEL:
      return ImGui::GetIO().WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return ImGui::GetIO().WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugOverlay::Draw() {
  const bool world = drawColliders_ || drawNavMesh_;
  if (!open_ && !world) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The pointer as the events told it: touches, and windows without the system's focus
  // (offscreen runs), leave the backend's polled position unknown.
  ImGuiIO& io = ImGui::GetIO();
  if (pointerKnown_) io.MousePos = ImVec2(pointerX_, pointerY_);
  if (pointerDown_) io.MouseDown[0] = true;
  ImGui::NewFrame();
  if (world) DrawWorld();
  if (open_ && contents_) contents_();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The backend asks for desktop-only state (the polygon mode) that an ES context refuses;
  // those errors are its own, not the next draw's.
  using GetError = unsigned (*)();
  static const auto getError = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
  if (getError) {
    for (int i = 0; i < 8 && getError() != 0; ++i) {
    }
  }
  ++framesBuilt_;
}

void DebugOverlay::DrawWorld() {
  world_.Clear();
  if (drawNavMesh_) {
    if (const NavigationSystem* navigation = NavigationSystem::Current()) navMesh_.Draw(*navigation, world_);
  }
  if (drawColliders_) {
    if (const PhysicsWorld* physics = PhysicsWorld::Current()) colliders_.Draw(*physics, world_);
  }
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  worldDropped_ = world_.Emit(camera->ViewProjectionMatrix(), size.x, size.y);
}
