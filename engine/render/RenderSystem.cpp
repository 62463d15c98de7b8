/*
 * Turns the renderers, cameras and lights listed in RenderWorld into device calls. Render advances
 * the effects once, then for each active camera collects the visible items, sorts them and draws
 * them in one pass or two, and finishes with the interface and the overlay. RenderTreeToTexture
 * takes the same item and draw path for a single node tree, with a camera it works out itself.
 * Both fill the shared items_ list before DrawItems reads it, so neither may run in the middle of
 * the other's drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/InstanceSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIBatch.h"

namespace {

// One shared instance, so that items with empty slots have the same material pointer and can still
// join into one batch.
const Material& FallbackMaterial() {
  static const Material m = [] {
    Material x;
    x.SetColorMain({1.0f, 0.0f, 1.0f, 1.0f});  // loud on purpose: a slot was left empty
    return x;
  }();
  return m;
}

// Red goes in the lowest byte: {1, 0.5, 0, 1} packs to 0xFF0080FF. Without the clamp a value above
// 1 would spill into the next channel.
uint32_t Pack(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Six planes of the view volume (a, b, c, d with the normal pointing inside).
struct Frustum {
  Vector4 planes[6];
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the fourth row of
  // the matrix plus or minus one of the first three.
  explicit Frustum(const Matrix4x4& vp) {
    for (int i = 0; i < 3; ++i) {
      for (int s = 0; s < 2; ++s) {
        const float sign = s == 0 ? 1.0f : -1.0f;
        Vector4 p{vp(3, 0) + sign * vp(i, 0), vp(3, 1) + sign * vp(i, 1), vp(3, 2) + sign * vp(i, 2),
                  vp(3, 3) + sign * vp(i, 3)};
        // With unit normals the plane equation gives a true distance, which SphereVisible can
        // compare with a radius.
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 1e-8f) p = {p.x / len, p.y / len, p.z / len, p.w / len};
        planes[i * 2 + s] = p;
      }
    }
  }
  // Rejects a sphere only when it lies wholly behind one plane: at distance -1.5 a radius of 2
  // stays and a radius of 1 goes. A sphere just outside a corner may still pass, which costs a
  // draw but loses nothing.
  bool SphereVisible(Vector3 c, float r) const {
    for (const Vector4& p : planes) {
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
    }
    return true;
  }
};

// Column lengths are the axis scales, so scale (1, 3, 2) gives 3. The largest one keeps a bounding
// sphere big enough when the scale is uneven.
float MaxAbsScale(const Matrix4x4& m) {
  return std::max({m.GetColumn3(0).Magnitude(), m.GetColumn3(1).Magnitude(), m.GetColumn3(2).Magnitude()});
}
}  // namespace

// One candidate draw: a sub-mesh, a particle system or a trail. The pointers are borrowed, and the
// list is rebuilt for each camera.
struct RenderSystem::Item {
  enum Kind : uint8_t { MESH, PARTICLES, TRAIL };
  Kind kind = MESH;
  bool transparent = false;
  int queue = 2000;
  int sortingRank = 0;
  int sortingOrder = 0;
  // Signed depth along the view direction, not the straight-line distance; negative behind the
  // camera.
  float distance = 0.0f;
  Renderer* renderer = nullptr;
  // Stays null for particles and trails.
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
};

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
  // Clearing a vector keeps its storage, so after these lists have grown to the scene's peak they
  // stop allocating.
  items_.reserve(1024);
  matrices_.reserve(2048);
  particles_.reserve(4096);
  trail_.reserve(1024);
}

// Defined here because destroying items_ needs the complete Item type.
RenderSystem::~RenderSystem() = default;

// A width or height of zero or less makes Render use the Screen size for that side.
void RenderSystem::SetFrameSize(int width, int height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

// Runs once per Render and not per camera, so a second camera does not double the speed. No
// visibility test is made, so effects out of view keep going. Particles take the time step, trails
// the absolute time.
void RenderSystem::Simulate() {
  for (Renderer* r : RenderWorld::Renderers()) {
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      ps->Simulate(Time::deltaTime);
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
      tr->Simulate(Time::time);
    }
  }
}

void RenderSystem::Render() {
  stats_ = {};
  // Comes before the drawing_ test, so effects keep their timing through frames that are not
  // drawn.
  Simulate();
  if (!drawing_) {
    // The interface is still laid out: the glyphs it meets fill the font atlas in the order
    // they would have, so a frame drawn later looks exactly as it would have.
    UIBatch& ui = UIBatch::Get();
    ui.CollectFromSources();
    ui.Clear();
    return;
  }
  const int w = frameWidth_ > 0 ? frameWidth_ : Screen::width;
  const int h = frameHeight_ > 0 ? frameHeight_ : Screen::height;
  device_->BeginFrame(w, h);
  cameras_.clear();
  for (Camera* c : RenderWorld::Cameras()) {
    if (c->IsActiveAndEnabled()) cameras_.push_back(c);
  }
  // Insertion sort: stable and allocation-free for the handful of cameras there are.
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    // The strict comparison leaves cameras of equal depth in their listed order. Lower depths are
    // drawn first, so higher ones land on top.
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  }
  for (Camera* c : cameras_) RenderCamera(*c);

  UIBatch& ui = UIBatch::Get();
  ui.CollectFromSources();
  if (!ui.Commands().empty()) {
    device_->DrawUI(ui);
    // The device makes one call per command, so the commands are counted here.
    stats_.drawCalls += static_cast<int>(ui.Commands().size());
    stats_.uiQuads = static_cast<int>(ui.QuadCount());
  }
  ui.Clear();
  // Runs after the interface and before EndFrame, so whatever it draws lands on top within the
  // same frame.
  if (overlay_) overlay_();
  device_->EndFrame();
}

PassParams RenderSystem::MakePass(const Camera& camera) const {
  PassParams p;
  p.view = camera.WorldToCameraMatrix();
  p.projection = camera.ProjectionMatrix();
  const Transform& t = camera.transform();
  p.cameraPosition = t.Position();
  p.cameraRight = t.Right();
  p.cameraUp = t.Up();
  p.clearFlags = camera.clearFlags;
  p.clearColor = camera.backgroundColor;
  p.fog = RenderSettings::fog;
  p.fogColor = RenderSettings::fogColor;
  p.fogStart = RenderSettings::fogStartDistance;
  p.fogEnd = RenderSettings::fogEndDistance;
  p.ambientSky = RenderSettings::ambientSkyColor;
  p.ambientGround = RenderSettings::ambientGroundColor;
  // Without a main light the PassParams defaults remain: a black light, which leaves the ambient
  // colours to light the scene.
  if (const Light* l = Light::Main()) {
    p.lightDirection = l->transform().Forward();
    p.lightColor = l->color * l->intensity;
  }
  p.target = camera.targetTexture;
  p.width = camera.PixelWidth();
  p.height = camera.PixelHeight();
  p.nearClip = camera.nearClipPlane;
  p.farClip = camera.farClipPlane;
  p.depthTexture = camera.depthTextureMode == DepthTextureMode::DEPTH;
  return p;
}

// Appends one item per sub-mesh for a mesh renderer and at most one for a particle system or
// trail; those with nothing to draw add none. Visibility is the caller's job.
void RenderSystem::AddRendererItems(Renderer& r, Vector3 cameraPos, Vector3 cameraForward) {
  Item item;
  item.renderer = &r;
  item.sortingRank = r.SortingLayerRank();
  item.sortingOrder = r.GetSortingOrder();
  const Vector3 pos = r.transform().Position();
  item.distance = Vector3::Dot(pos - cameraPos, cameraForward);
  auto slotMaterial = [&](int slot) -> const Material* {
    const auto& mats = r.SharedMaterials();
    if (mats.empty()) return &FallbackMaterial();
    // Slots past the end reuse the last material: with two materials, sub-mesh 3 takes index 1.
    const Material* m = mats[static_cast<std::size_t>(std::min(slot, static_cast<int>(mats.size()) - 1))];
    return m ? m : &FallbackMaterial();
  };
  if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
    if (!mr->mesh) return;
    for (int s = 0; s < mr->mesh->SubMeshCount(); ++s) {
      item.kind = Item::MESH;
      item.mesh = mr->mesh;
      item.subMesh = s;
      item.material = slotMaterial(s);
      item.queue = item.material->RenderQueue();
      // Queue 2500 still counts as opaque and 2501 as transparent.
      item.transparent = item.queue > 2500;
      items_.push_back(item);
    }
    return;
  }
  item.material = slotMaterial(0);
  // Effects are always in the transparent group: a material with queue 2000 is raised to 3000,
  // while 3100 is kept.
  item.queue = std::max(item.material->RenderQueue(), 3000);
  item.transparent = true;
  if (auto* ps = dynamic_cast<ParticleSystem*>(&r)) {
    if (ps->ParticleCount() == 0) return;
    item.kind = Item::PARTICLES;
    items_.push_back(item);
  } else if (auto* tr = dynamic_cast<TrailRenderer*>(&r)) {
    // A strip needs two points to have any length.
    if (tr->PositionCount() < 2) return;
    item.kind = Item::TRAIL;
    items_.push_back(item);
  }
}

void RenderSystem::CollectItems(const Camera& camera, Vector3 cameraPos, Vector3 cameraForward) {
  items_.clear();
  const Frustum frustum(camera.ViewProjectionMatrix());
  for (Renderer* r : RenderWorld::Renderers()) {
    if (!r->IsActiveAndEnabled()) continue;
    // Layer 5 tests bit 5 of the mask; the & 31 keeps the shift within 32 bits.
    if (((camera.cullingMask >> (r->node().Layer() & 31)) & 1) == 0) continue;
    // Only meshes are tested against the frustum; particle systems and trails pass through
    // whatever their position.
    if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && mr->mesh) {
      const Matrix4x4& m = r->transform().LocalToWorldMatrix();
      const Bounds& b = mr->mesh->GetBounds();
      if (!frustum.SphereVisible(m.MultiplyPoint(b.center), b.extents.Magnitude() * MaxAbsScale(m))) continue;
    }
    AddRendererItems(*r, cameraPos, cameraForward);
  }
  // Opaque first, grouped so that equal mesh + material runs are adjacent; then
  // transparent by layer, order and back to front.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    // The queue outranks everything else within both groups, including the sorting layer of
    // transparent items.
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!a.transparent) {
      if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
      // Ids give a repeatable order between meshes; the pointer comparison is only for a null
      // mesh.
      if (a.mesh != b.mesh) return a.mesh && b.mesh ? a.mesh->Id() < b.mesh->Id() : a.mesh < b.mesh;
      return a.subMesh < b.subMesh;
    }
    if (a.sortingRank != b.sortingRank) return a.sortingRank < b.sortingRank;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Blending needs what lies behind to be drawn already, so the farther item goes first.
    return a.distance > b.distance;
  });
}

void RenderSystem::RenderCamera(Camera& camera) {
  const Transform& t = camera.transform();
  ++stats_.cameraPasses;
  // Collected once and used by both passes below, so the depth pass and the colour pass see the
  // same items in the same order.
  CollectItems(camera, t.Position(), t.Forward());
  const PassParams pass = MakePass(camera);
  if (pass.depthTexture) {
    device_->BeginDepthPrepass();
    device_->BeginPass(pass);
    DrawItems(pass, true);
    device_->EndDepthPrepass();
  }
  device_->BeginPass(pass);
  DrawItems(pass, false);
  device_->EndPass();
}

void RenderSystem::DrawExternalInstances() {
  external_.clear();
  // Sources hand over pointers to their matrices, which are read only after every source has
  // appended. Each must keep its array alive and unmoved until the loop below is done.
  for (InstanceSource* source : InstanceSource::All()) source->AppendInstancedDraws(external_);
  for (const InstancedDraw& d : external_) {
    if (!d.mesh || !d.material || d.count <= 0) continue;
    device_->DrawMeshInstanced(*d.mesh, d.subMesh, *d.material, d.matrices, d.count);
    ++stats_.drawCalls;
    ++stats_.batches;
    stats_.renderers += d.count;
  }
}

void RenderSystem::DrawItems(const PassParams& pass, bool opaqueOnly) {
  // Crowds are opaque: drawn first, so transparent items still sort over them.
  DrawExternalInstances();
  matrices_.clear();
  const std::size_t n = items_.size();
  for (std::size_t i = 0; i < n;) {
    const Item& item = items_[i];
    // Both callers sort opaque items to the front, so the first transparent one ends the depth
    // pass.
    if (opaqueOnly && item.transparent) break;
    if (item.kind == Item::MESH) {
      // A run of the same mesh, sub-mesh and material is one instanced call.
      const std::size_t first = matrices_.size();
      std::size_t j = i;
      // Only neighbours are joined, so the sorted order holds: A A B A makes three calls, with
      // counts 2, 1 and 1.
      while (j < n && items_[j].kind == Item::MESH && items_[j].mesh == item.mesh &&
             items_[j].subMesh == item.subMesh && items_[j].material == item.material) {
        matrices_.push_back(items_[j].renderer->transform().LocalToWorldMatrix());
        ++j;
      }
      const int count = static_cast<int>(j - i);
      device_->DrawMeshInstanced(*item.mesh, item.subMesh, *item.material, matrices_.data() + first, count);
      ++stats_.drawCalls;
      ++stats_.batches;
      stats_.renderers += count;
      stats_.triangles += static_cast<int64_t>(item.mesh->SubMeshes()[static_cast<std::size_t>(item.subMesh)].indexCount / 3) * count;
      i = j;
      continue;
    }
    if (!opaqueOnly) {
      if (item.kind == Item::PARTICLES) DrawParticleSystem(item, pass);
      if (item.kind == Item::TRAIL) DrawTrail(item, pass);
    }
    ++i;
  }
}

void RenderSystem::DrawParticleSystem(const Item& item, const PassParams&) {
  auto& ps = static_cast<ParticleSystem&>(*item.renderer);
  particles_.clear();
  // Local particles follow the node as it moves now, while world ones were already placed when
  // they spawned. Their size ignores the node's scale either way.
  const bool local = ps.main.simulationSpace == SimulationSpace::LOCAL;
  const Matrix4x4& m = ps.transform().LocalToWorldMatrix();
  const ParticleSystem::Particle* p = ps.Particles();
  for (int k = 0; k < ps.ParticleCount(); ++k) {
    const float t = Mathf::Clamp01(p[k].age / p[k].lifetime);
    const Color c = Color::Lerp(ps.main.startColor, ps.main.endColor, t);
    // With an end multiplier of 0.5, a particle halfway through its life is drawn at 0.75 of its
    // starting size.
    const float size = p[k].size * Mathf::LerpUnclamped(1.0f, ps.main.endSizeMultiplier, t);
    particles_.push_back({local ? m.MultiplyPoint(p[k].position) : p[k].position, size, Pack(c)});
  }
  device_->DrawParticles(*item.material, particles_.data(), static_cast<int>(particles_.size()));
  ++stats_.drawCalls;
  ++stats_.renderers;
  stats_.particles += static_cast<int>(particles_.size());
}

// Builds a ribbon that faces the camera: each point gives two vertices, half the width to either
// side, so n points make a strip of 2n vertices.
void RenderSystem::DrawTrail(const Item& item, const PassParams& pass) {
  auto& tr = static_cast<TrailRenderer&>(*item.renderer);
  trail_.clear();
  const int n = tr.PositionCount();
  for (int k = 0; k < n; ++k) {
    const TrailRenderer::Point pt = tr.GetPoint(k);
    // 0 at the oldest point, 1 at the head.
    const float along = n > 1 ? static_cast<float>(k) / (n - 1) : 1.0f;
    // The direction at a point runs from its previous to its next neighbour; the clamped indices
    // make the two ends use their single neighbour.
    const Vector3 prev = tr.GetPoint(std::max(k - 1, 0)).position;
    const Vector3 next = tr.GetPoint(std::min(k + 1, n - 1)).position;
    Vector3 side = Vector3::Cross(next - prev, pass.cameraPosition - pt.position).Normalized();
    // The cross product vanishes when neighbours coincide or the trail runs straight at the
    // camera; the camera's right keeps the ribbon's width there.
    if (side.SqrMagnitude() < 1e-6f) side = pass.cameraRight;
    // The start width and colour belong to the head. Among five points, k = 2 gives 0.5, halfway
    // between the two ends.
    const float width = Mathf::LerpUnclamped(tr.endWidth, tr.startWidth, along);
    const uint32_t c = Pack(Color::Lerp(tr.endColor, tr.startColor, along));
    trail_.push_back({pt.position - side * (width * 0.5f), c});
    trail_.push_back({pt.position + side * (width * 0.5f), c});
  }
  device_->DrawTrail(*item.material, trail_.data(), static_cast<int>(trail_.size()));
  ++stats_.drawCalls;
  ++stats_.renderers;
}

bool RenderSystem::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  return device_->ReadFrame(rgba, width, height);
}

// Frames the tree's meshes by their world bounds and draws them into target, outside BeginFrame
// and EndFrame. Returns false when there is nothing to frame or when the device is the null one,
// which leaves no picture to use.
bool RenderSystem::RenderTreeToTexture(const Node& root, RenderTexture& target, const ThumbnailView& view) {
  std::vector<MeshRenderer*> renderers;
  // Templates are often stored inactive (pools activate their copies): the root's own flag
  // does not count, the flags below it do.
  root.GetComponentsInChildren(renderers, true);
  std::erase_if(renderers, [&](MeshRenderer* r) {
    // Climbs from the renderer's own node to just below root, so one inactive node on the way
    // drops everything under it.
    for (const Node* n = &r->node(); n && n != &root; n = n->Parent()) {
      if (!n->ActiveSelf()) return true;
    }
    return false;
  });
  // Starts inside out, so the first corner replaces both ends; if no mesh adds a corner, lo.x >
  // hi.x remains and the call ends below.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->Enabled()) continue;
    const Matrix4x4& m = r->transform().LocalToWorldMatrix();
    const Bounds& b = r->mesh->GetBounds();
    for (int c = 0; c < 8; ++c) {
      // The bits of c choose the corner: c = 5 takes max x, min y, max z. All eight are
      // transformed because rotation can make any of them the extreme one.
      const Vector3 corner{c & 1 ? b.Max().x : b.Min().x, c & 2 ? b.Max().y : b.Min().y, c & 4 ? b.Max().z : b.Min().z};
      const Vector3 w = m.MultiplyPoint(corner);
      lo = Vector3::Min(lo, w);
      hi = Vector3::Max(hi, w);
    }
  }
  if (lo.x > hi.x) return false;
  const Vector3 centre = (lo + hi) * 0.5f;
  // The floor keeps the camera off the centre when the bounds shrink to a point.
  const float radius = std::max((hi - lo).Magnitude() * 0.5f * view.padding, 1e-3f);
  const Vector3 dir = view.viewDirection.Normalized();
  // Sine, not tangent, because the view's edge must touch the sphere's side: at 60 degrees a
  // radius of 1 needs distance 2, where the tangent would give 1.73 and cut it off.
  const float distance = radius / std::sin(view.fieldOfView * 0.5f * Mathf::DEG2RAD);
  const Vector3 eye = centre - dir * distance;
  const Quaternion rot = Quaternion::LookRotation(dir);

  PassParams pass;
  pass.view = Matrix4x4::TRS(eye, rot, Vector3::One()).Inverse();
  // Leaves one spare radius beyond the sphere on each side. For radius 1 at distance 2 the near
  // plane would fall at 0, which a perspective projection cannot take, hence the 0.01.
  pass.nearClip = std::max(distance - radius * 2.0f, 0.01f);
  pass.farClip = distance + radius * 2.0f;
  pass.projection = Matrix4x4::Perspective(view.fieldOfView, static_cast<float>(target.Width()) / target.Height(),
                                           pass.nearClip, pass.farClip);
  pass.cameraPosition = eye;
  pass.cameraRight = rot * Vector3::Right();
  pass.cameraUp = rot * Vector3::Up();
  pass.clearColor = view.background;
  pass.ambientSky = RenderSettings::ambientSkyColor;
  pass.ambientGround = RenderSettings::ambientGroundColor;
  // The last setting wins: this default, then the scene's main light, then the direction given in
  // the view. The view replaces only the direction, not the colour.
  pass.lightDirection = Vector3{0.3f, -0.8f, 0.5f}.Normalized();
  pass.lightColor = Color::White();
  if (const Light* l = Light::Main()) {
    pass.lightDirection = l->transform().Forward();
    pass.lightColor = l->color * l->intensity;
  }
  if (view.lightDirection.SqrMagnitude() > 1e-8f) pass.lightDirection = view.lightDirection.Normalized();
  pass.target = &target;
  pass.width = target.Width();
  pass.height = target.Height();

  items_.clear();
  // No frustum test is needed, since the camera was placed to hold all of these bounds.
  for (MeshRenderer* r : renderers) {
    if (r->Enabled()) AddRendererItems(*r, eye, dir);
  }
  // Stable, so items with the same material keep the order in which the tree listed them.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    return a.material->Id() < b.material->Id();
  });
  device_->BeginPass(pass);
  DrawItems(pass, false);
  device_->EndPass();
  return !device_->IsNull();
}
