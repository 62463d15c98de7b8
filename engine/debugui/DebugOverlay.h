#pragma once
// Dear ImGui drawn over the game's frame, in a window with a GL context (windowed and
// offscreen runs). While open, it sees every input event first and keeps the ones it wants
// (a press that starts on one of its windows, up to its release; keys while one of its fields
// has focus): those never reach the game. While closed it does no ImGui work at all and every event goes to the game.
//
// It can also draw the physics world's colliders and the navigation mesh over the level,
// with the panel open or not; with both off and the panel closed it costs nothing.
// Text and widgets are scaled to the frame, so the panel reads on a phone's frame as on a desktop's.
//
// Main thread only; lives shorter than the window and the render system it attaches to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/CurrentInstance.h"
#include "engine/debugui/ColliderDrawing.h"
#include "engine/debugui/DebugDraw.h"
#include "engine/debugui/NavMeshDrawing.h"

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
  // Frames the overlay built and drew; it does not move while closed and drawing nothing.
  int64_t FramesBuilt() const { return framesBuilt_; }

  // Wireframes of every collider, coloured by kind (ColliderDrawing), over the frame.
  void SetDrawColliders(bool on) { drawColliders_ = on; }
  bool DrawsColliders() const { return drawColliders_; }
  // The navigation mesh's polygons, translucent, with their edges.
  void SetDrawNavMesh(bool on) { drawNavMesh_ = on; }
  bool DrawsNavMesh() const { return drawNavMesh_; }
  // What the last drawn frame put over the level, and what did not fit.
  const DebugDraw& WorldDrawing() const { return world_; }
  int WorldDropped() const { return worldDropped_; }

  // Multiplier of ImGui's default font and sizes: from the display's density (dots per inch
  // of window units; 0 when unknown, as offscreen) where known, 1 on a desktop monitor and
  // 3 to 4 on a phone, else from the window's size, as if it were a phone's screen.
  static float ScaleFor(int windowWidth, int windowHeight, float dpi);
  float Scale() const { return scale_; }

 private:
  DebugOverlay(Window& window, RenderSystem& render);
  bool Filter(const void* event);
  void Draw();
  void DrawWorld();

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
  float scale_ = 1.0f;
  bool drawColliders_ = false;
  bool drawNavMesh_ = false;
  DebugDraw world_;
  ColliderDrawing colliders_;
  NavMeshDrawing navMesh_;
  int worldDropped_ = 0;
};
