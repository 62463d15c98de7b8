#pragma once
// What the render system asks of a graphics back end: the OpenGL ES 3 device
// (GlRenderDevice.h) or the null device, which draws nothing. The front end does all
// culling, sorting and batching, so both count the same draw calls.
#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Color.h"
#include "engine/render/Camera.h"

class Material;
class Mesh;
class RenderTexture;
class UIBatch;

struct PassParams {
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 cameraPosition;
  Vector3 cameraRight;
  Vector3 cameraUp;
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
  Color clearColor;
  bool fog = false;
  Color fogColor;
  float fogStart = 0.0f;
  float fogEnd = 1.0f;
  Vector3 lightDirection{0, -1, 0};  // the way light travels
  Color lightColor = Color::Black();
  Color ambientSky;
  Color ambientGround;
  RenderTexture* target = nullptr;  // null: the frame
  int width = 0;
  int height = 0;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool depthTexture = false;
};

struct ParticleInstance {
  Vector3 position;
  float size;
  uint32_t color;  // RGBA8
};

struct TrailVertex {
  Vector3 position;
  uint32_t color;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual bool IsNull() const = 0;
  // The frame's size in pixels (the screen, or the offscreen frame).
  virtual void BeginFrame(int width, int height) = 0;
  virtual void BeginPass(const PassParams& pass) = 0;
  // A depth-only pass of the opaque batches that follow, for cameras with a depth texture;
  // ended by the next BeginPass-like call (BeginColorAfterDepth).
  virtual void BeginDepthPrepass() {}
  virtual void EndDepthPrepass() {}
  virtual void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                 const Matrix4x4* matrices, int count) = 0;
  virtual void DrawParticles(const Material& material, const ParticleInstance* particles, int count) = 0;
  // A triangle strip of `count` vertices.
  virtual void DrawTrail(const Material& material, const TrailVertex* vertices, int count) = 0;
  // Draws the batch's commands, one call each.
  virtual void DrawUI(const UIBatch& batch) = 0;
  virtual void EndPass() {}
  virtual void EndFrame() = 0;
  // The last finished frame, RGBA8 rows top first. False when the device keeps no pixels.
  virtual bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};
