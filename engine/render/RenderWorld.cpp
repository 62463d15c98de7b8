/*
 * Keeps three process-wide lists of pointers that it does not own. A renderer stores its own place
 * in its list, so joining and leaving take constant time but shuffle the order. Cameras and lights
 * are searched from the front instead and stay in the order they joined.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace {
std::vector<Renderer*>& RendererList() {
  static std::vector<Renderer*> v;
  return v;
}
std::vector<Camera*>& CameraList() {
  static std::vector<Camera*> v;
  return v;
}
std::vector<Light*>& LightList() {
  static std::vector<Light*> v;
  return v;
}
template <class T>
void AddOnce(std::vector<T*>& v, T& x) {
  if (std::find(v.begin(), v.end(), &x) == v.end()) v.push_back(&x);
}
template <class T>
void RemoveKeepOrder(std::vector<T*>& v, T& x) {
  // Order matters for cameras and lights: "the first enabled one".
  auto it = std::find(v.begin(), v.end(), &x);
  if (it != v.end()) v.erase(it);
}
}  // namespace

void RenderWorld::Add(Renderer& r) {
  // A stored index of 0 or more means already listed, so a second Add changes nothing.
  if (r.worldIndex_ >= 0) return;
  auto& v = RendererList();
  r.worldIndex_ = static_cast<int>(v.size());
  v.push_back(&r);
}

void RenderWorld::Remove(Renderer& r) {
  if (r.worldIndex_ < 0) return;
  auto& v = RendererList();
  // Swap-remove: renderers come and go often (pools) and their order carries no meaning.
  Renderer* last = v.back();
  // With [A, B, C], removing A writes C into slot 0, gives C index 0 and drops the tail. When r is
  // itself the last, these writes hit r, so its index may become -1 only after them.
  v[static_cast<std::size_t>(r.worldIndex_)] = last;
  last->worldIndex_ = r.worldIndex_;
  v.pop_back();
  r.worldIndex_ = -1;
}

const std::vector<Renderer*>& RenderWorld::Renderers() { return RendererList(); }
void RenderWorld::Add(Camera& c) { AddOnce(CameraList(), c); }
void RenderWorld::Remove(Camera& c) { RemoveKeepOrder(CameraList(), c); }
const std::vector<Camera*>& RenderWorld::Cameras() { return CameraList(); }
void RenderWorld::Add(Light& l) { AddOnce(LightList(), l); }
void RenderWorld::Remove(Light& l) { RemoveKeepOrder(LightList(), l); }
const std::vector<Light*>& RenderWorld::Lights() { return LightList(); }
