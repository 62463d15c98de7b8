#pragma once
// A perspective camera. Screen points are pixels with the origin at the bottom left (as
// touches are); viewport points run 0..1 over the camera's target; z of a viewport or
// screen point is the distance in front of the camera along its forward axis.
#include "engine/core/Behaviour.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"

class RenderTexture;

enum class CameraClearFlags { SOLID_COLOR, DEPTH_ONLY, NOTHING };
// DEPTH: a depth texture of the opaque scene is made before the main pass, for shaders
// with a "DEPTH_PASS" variant (soft particles).
enum class DepthTextureMode { NONE, DEPTH };

template <>
struct EnumTraits<CameraClearFlags> {
  static constexpr std::array<std::pair<CameraClearFlags, std::string_view>, 3> entries{
      {{CameraClearFlags::SOLID_COLOR, "SolidColor"},
       {CameraClearFlags::DEPTH_ONLY, "Depth"},
       {CameraClearFlags::NOTHING, "Nothing"}}};
};
template <>
struct EnumTraits<DepthTextureMode> {
  static constexpr std::array<std::pair<DepthTextureMode, std::string_view>, 2> entries{
      {{DepthTextureMode::NONE, "None"}, {DepthTextureMode::DEPTH, "Depth"}}};
};

class Camera : public Behaviour {
 public:
  // The enabled camera marked main, else the first enabled one, else null.
  static Camera* Main();
  static int AllCamerasCount();

  float fieldOfView = 60.0f;  // vertical, degrees [Limit: 1..179]
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
  DepthTextureMode depthTextureMode = DepthTextureMode::NONE;
  bool isMain = true;
  float depth = 0.0f;          // cameras draw in increasing depth
  int cullingMask = -1;        // node layers this camera draws
  RenderTexture* targetTexture = nullptr;  // null: the screen; not owned

  // Target size in pixels: the target texture's, else the screen's.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Camera>& r);
};
