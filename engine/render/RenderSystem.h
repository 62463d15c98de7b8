#pragma once
// Draws every camera's view of the current scene once a frame (the frame loop's Render
// phase), then the user interface. Culls by camera layer mask, batches mesh renderers
// that share mesh, sub-mesh and material into one instanced call, sorts transparent
// renderers by sorting layer, order and distance, and simulates particles and trails.
// Buffers keep their capacity between frames: steady drawing allocates nothing.
// Current() is the most recently made render system that is still alive.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/InstanceSource.h"
#include "engine/render/RenderStats.h"

class Camera;
class Node;
class Renderer;
class RenderTexture;

struct ThumbnailView {
  Vector3 viewDirection{-0.4f, -0.35f, 1.0f};  // the way the camera looks, world
  float fieldOfView = 30.0f;
  Color background = Color::Clear();
  float padding = 1.1f;  // > 1 leaves a margin around the bounds
  // The way the light travels, world; zero takes the scene's light. Items lit from behind
  // in the scene still show their faces this way.
  Vector3 lightDirection{};
};

class RenderSystem final : public EngineSystem, public CurrentInstance<RenderSystem> {
 public:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Render() override;
  // Off: frames still step what changes with time (particles, trails, the interface's
  // layout) but draw nothing, for a run that wants the pixels of only some frames. On by
  // default.
  void SetDrawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }
  // Drawn last into each drawn frame, over the interface (the testers' panel).
  void SetOverlay(std::function<void()> draw) { overlay_ = std::move(draw); }
  // Size of the frame to draw; the window sets it from the drawable size.
  void SetFrameSize(int width, int height);
  const RenderStats& Stats() const { return stats_; }
  RenderDevice& Device() { return *device_; }

  // The last frame's pixels, RGBA8 rows top first; false with the null device.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  // Draws a node tree once into a texture, framed to fit its bounds, lit by the scene's
  // light (or a default one). The tree may be a template's (detached): its renderers
  // need not be enabled in a scene. False when nothing could be drawn.
  bool RenderTreeToTexture(const Node& root, RenderTexture& target, const ThumbnailView& view = {});

 private:
  struct Item;
  void RenderCamera(Camera& camera);
  void CollectItems(const Camera& camera, Vector3 cameraPos, Vector3 cameraForward);
  void AddRendererItems(Renderer& r, Vector3 cameraPos, Vector3 cameraForward);
  void DrawItems(const PassParams& pass, bool opaqueOnly);
  void DrawExternalInstances();
  void DrawParticleSystem(const Item& item, const PassParams& pass);
  void DrawTrail(const Item& item, const PassParams& pass);
  PassParams MakePass(const Camera& camera) const;
  void Simulate();

  std::unique_ptr<RenderDevice> device_;
  RenderStats stats_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  std::vector<Item> items_;
  std::vector<Matrix4x4> matrices_;
  std::vector<InstancedDraw> external_;  // crowds' draws, capacity kept across frames
  std::vector<ParticleInstance> particles_;
  std::vector<TrailVertex> trail_;
  std::vector<Camera*> cameras_;
  bool drawing_ = true;
  std::function<void()> overlay_;
};
