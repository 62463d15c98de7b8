// A camera given a render target draws into it, in its own pass, only the layers of its
// culling mask; the target lives as long as the behaviour, and an image shows it.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/CameraRenderTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTargetImage.h"
#include "tests/support/SceneFixture.h"

namespace {

// Counts the draws of each pass by its target (null: the frame).
class PassRecorder final : public RenderDevice {
 public:
  explicit PassRecorder(std::map<const RenderTexture*, int>& draws) : draws_(draws) {}
  bool IsNull() const override { return true; }
  void BeginFrame(int, int) override { draws_.clear(); }
  void BeginPass(const PassParams& p) override {
    target_ = p.target;
    draws_[target_] += 0;
  }
  void DrawMeshInstanced(const Mesh&, int, const Material&, const Matrix4x4*, int) override { ++draws_[target_]; }
  void DrawParticles(const Material&, const ParticleInstance*, int) override {}
  void DrawTrail(const Material&, const TrailVertex*, int) override {}
  void DrawUI(const UIBatch&) override {}
  void EndFrame() override {}
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }

 private:
  std::map<const RenderTexture*, int>& draws_;
  const RenderTexture* target_ = nullptr;
};

constexpr int PREVIEW = 16;

class CameraRenderTargetTest : public SceneFixture {
 protected:
  CameraRenderTargetTest() : render(std::make_unique<PassRecorder>(draws)) {
    loop->AddSystem(render);
    main = MakeNode("Main")->AddComponent<Camera>();
    main->cullingMask = ~(1 << PREVIEW);
    Node* p = MakeNode("Preview");
    p->transform.SetPosition({0, 100, 0});
    preview = p->AddComponent<Camera>();
    preview->isMain = false;
    preview->depth = -1;
    preview->cullingMask = 1 << PREVIEW;
    target = p->AddComponent<CameraRenderTarget>();
  }
  MeshRenderer* Place(Vector3 at, int layer) {
    Node* n = MakeNode("Box");
    n->SetLayer(layer);
    n->transform.SetPosition(at);
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = &Mesh::Builtin(PrimitiveType::BOX);
    r->SetSharedMaterial(&mat);
    return r;
  }

  std::map<const RenderTexture*, int> draws;
  RenderSystem render;
  Material mat{*Shader::Find("Lit")};
  Camera* main = nullptr;
  Camera* preview = nullptr;
  CameraRenderTarget* target = nullptr;
};

TEST_F(CameraRenderTargetTest, TheCameraDrawsOnlyItsLayersIntoItsOwnTargetInOneMorePass) {
  ASSERT_TRUE(target->Target());
  EXPECT_EQ(preview->targetTexture, target->Target());
  EXPECT_EQ(target->Target()->Width(), target->width);
  Place({0, 0, 10}, 0);               // the level, before the main camera
  Place({0, 100, 10}, 0);             // the level, in front of the preview camera
  Place({0, 100, 8}, PREVIEW);        // the preview model
  Place({0, 0, 12}, PREVIEW);         // a preview model in the main camera's view
  Step(1);
  EXPECT_EQ(render.Stats().cameraPasses, 2);
  EXPECT_EQ(draws[nullptr], 1) << "the frame: the level only";
  EXPECT_EQ(draws[target->Target()], 1) << "the target: the preview model only";

  preview->SetEnabled(false);
  Step(1);
  EXPECT_EQ(render.Stats().cameraPasses, 1);
  EXPECT_EQ(draws.count(target->Target()), 0u) << "a disabled camera costs no pass";
}

TEST_F(CameraRenderTargetTest, TheCameraLetsGoOfATargetThatIsDestroyed) {
  scene->DestroyImmediate(*target);
  EXPECT_EQ(preview->targetTexture, nullptr);
  Step(1);
  EXPECT_EQ(render.Stats().cameraPasses, 2) << "it draws to the screen again";
}

TEST_F(CameraRenderTargetTest, AnImageShowsTheTargetOverItsRectangleAndNothingWithoutOne) {
  Node* n = MakeNode("View");
  auto* rect = n->AddComponent<RectTransform>();
  rect->SetSizeDelta({200, 100});
  auto* image = n->AddComponent<RenderTargetImage>();
  UiMesh mesh;
  image->PopulateMesh(mesh, {});
  EXPECT_TRUE(mesh.quads.empty()) << "no source";

  image->source = target;
  image->PopulateMesh(mesh, {});
  ASSERT_EQ(mesh.quads.size(), 1u);
  EXPECT_EQ(mesh.texture.texture, target->Target());
  // 512 x 512 in a 200 x 100 rectangle keeps its proportions: 100 x 100, centred.
  const Rect r = image->DrawRect();
  EXPECT_FLOAT_EQ(r.width, 100.0f);
  EXPECT_FLOAT_EQ(r.height, 100.0f);
  EXPECT_FLOAT_EQ(r.Center().x, rect->GetRect().Center().x);
}

}  // namespace
