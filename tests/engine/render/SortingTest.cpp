/*
 * Checks the order in which a render system draws, using a device that writes down material names
 * instead of drawing. Place gives a renderer a material named after its node, so a recorded name
 * identifies the renderer. A test places its renderers, steps one frame and compares the recorded
 * list, which the device clears at the start of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "tests/support/SceneFixture.h"

namespace {

// Records which material each draw call used, in order.
class RecordingDevice final : public RenderDevice {
 public:
  // Points at the fixture's vector without owning it, so that vector must outlive the device.
  std::vector<std::string>* order;
  explicit RecordingDevice(std::vector<std::string>& out) : order(&out) {}
  bool IsNull() const override { return true; }
  void BeginFrame(int, int) override { order->clear(); }
  void BeginPass(const PassParams&) override {}
  void DrawMeshInstanced(const Mesh&, int, const Material& m, const Matrix4x4*, int) override { order->push_back(m.Name()); }
  void DrawParticles(const Material& m, const ParticleInstance*, int) override { order->push_back(m.Name()); }
  void DrawTrail(const Material& m, const TrailVertex*, int) override { order->push_back(m.Name()); }
  void DrawUI(const UIBatch&) override {}
  void EndFrame() override {}
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace

class SortingTest : public SceneFixture {
 protected:
  SortingTest() : render(std::make_unique<RecordingDevice>(order)) {
    loop->AddSystem(render);
    MakeNode("Camera")->AddComponent<Camera>();
  }
  // Sorting layers are reached through static calls and outlast the fixture, so the reset keeps
  // one test's layers from reaching the next.
  ~SortingTest() override { SortingLayers::Reset(); }

  Material* MakeMaterial(const std::string& name, const char* shader) {
    auto m = std::make_unique<Material>(*Shader::Find(shader));
    m->SetIdentity(name, name);
    // The vector owns the materials through unique_ptr, so pointers handed out earlier stay valid
    // when it grows.
    materials.push_back(std::move(m));
    return materials.back().get();
  }
  // The order parameter is the sorting order within a layer and hides the fixture's vector of the
  // same name.
  MeshRenderer* Place(const char* name, const char* shader, float z, const char* layer = "Default", int order = 0) {
    Node* n = MakeNode(name);
    n->transform.SetPosition({0, 0, z});
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = &Mesh::Builtin(PrimitiveType::QUAD);
    r->SetSharedMaterial(MakeMaterial(name, shader));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  }

  // Declared before render so that it is destroyed after it; the device inside render holds a
  // pointer to this vector.
  std::vector<std::string> order;
  std::vector<std::unique_ptr<Material>> materials;
  RenderSystem render;
};

TEST_F(SortingTest, OpaqueFirstThenTransparentByLayerOrderAndDistance) {
  Place("glassFar", "Transparent", 30);
  Place("glassNear", "Transparent", 10);
  Place("wall", "Lit", 20);
  Place("overlayLow", "Transparent", 40, "Overlay", -5);
  Place("overlayHigh", "Transparent", 50, "Overlay", 5);
  Place("backdrop", "Transparent", 5, "Background");
  Step(1);
  // The opaque wall comes first. The backdrop is nearest, yet its layer puts it before the other
  // transparent ones. In Default the glass at 30 precedes the glass at 10, back to front. In
  // Overlay order -5 beats 5, although distance would put the quad at 50 before the one at 40.
  const std::vector<std::string> expected{"wall", "backdrop", "glassFar", "glassNear", "overlayLow", "overlayHigh"};
  EXPECT_EQ(order, expected);
}

TEST_F(SortingTest, UnknownLayerIsLoggedAndDrawsInDefault) {
  MeshRenderer* r = Place("odd", "Transparent", 10, "NoSuchLayer");
  // No frame has been stepped yet, so the warning has to come from setting the layer name.
  EXPECT_TRUE(log.Contains("[warning] no sorting layer \"NoSuchLayer\"; drawing in Default"));
  EXPECT_EQ(r->SortingLayerRank(), SortingLayers::Rank("Default"));
  // The requested name is kept as given; just the rank falls back to Default.
  EXPECT_EQ(r->GetSortingLayerName(), "NoSuchLayer");
}
