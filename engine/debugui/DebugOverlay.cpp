#include "engine/debugui/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/platform/window/Window.h"
#include "engine/render/RenderSystem.h"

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
  if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, window.GlContext()) || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
    ImGui::DestroyContext();
    error = "the overlay's backends could not start";
    return nullptr;
  }
  return std::unique_ptr<DebugOverlay>(new DebugOverlay(window, render));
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

bool DebugOverlay::Filter(const void* event) {
  if (!open_) return false;
  const auto& e = *static_cast<const SDL_Event*>(event);
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugOverlay::Draw() {
  if (!open_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (contents_) contents_();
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
