#pragma once
// The renderers, cameras and lights that are enabled in a scene right now. Components
// join in OnEnable and leave in OnDisable, which always runs before they die, so the
// pointers here are never stale.
#include <vector>

class Camera;
class Light;
class Renderer;

class RenderWorld {
 public:
  static void Add(Renderer& r);
  static void Remove(Renderer& r);
  static const std::vector<Renderer*>& Renderers();
  static void Add(Camera& c);
  static void Remove(Camera& c);
  static const std::vector<Camera*>& Cameras();
  static void Add(Light& l);
  static void Remove(Light& l);
  static const std::vector<Light*>& Lights();
};
