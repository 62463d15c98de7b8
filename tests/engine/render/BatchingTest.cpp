/*
 * Counts the draw calls, renderers and quads of a frame to pin down what may be merged. Scene
 * renderers sharing a mesh and material become one instanced call per sub-mesh, and interface
 * quads merge while texture and clip stay the same. Each test places its objects, renders with
 * Frame and compares the returned stats, so a change in grouping or culling shows up as a
 * different number.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/UIBatch.h"
#include "tests/engine/render/RenderFixture.h"

class BatchingTest : public RenderFixture {
 protected:
  MeshRenderer* Place(const Mesh& mesh, const Material* m, Vector3 p) {
    Node* n = MakeNode("Copy");
    n->transform.SetPosition(p);
    auto* r = n->AddComponent<MeshRenderer>();
    r->mesh = &mesh;
    r->SetSharedMaterial(m);
    return r;
  }
  // Same shader and same values, yet two materials: batches are told apart by the material object,
  // not by its contents.
  Material red{*Shader::Find("Lit")};
  Material blue{*Shader::Find("Lit")};
};

TEST_F(BatchingTest, TwoHundredCopiesOfOneMeshAndMaterialAreOneDrawCall) {
  const Mesh& box = Mesh::Builtin(PrimitiveType::BOX);
  // Twenty columns from x = -3.0 to 2.7 in ten rows from z = 20 to 29; i / 20 is an integer
  // division, so a row shares one depth.
  for (int i = 0; i < 200; ++i) Place(box, &red, {(i % 20) * 0.3f - 3.0f, 0, 20.0f + i / 20});
  const RenderStats& s = Frame();
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.renderers, 200);
  // A box has six faces of two triangles each, 12 per copy.
  EXPECT_EQ(s.triangles, 200 * 12);
}

TEST_F(BatchingTest, DrawCallsFollowDistinctMeshMaterialPairsNotCopies) {
  const Mesh& box = Mesh::Builtin(PrimitiveType::BOX);
  const Mesh& ball = Mesh::Builtin(PrimitiveType::SPHERE);
  for (int i = 0; i < 50; ++i) {
    Place(box, &red, {0, 0, 10.0f + i});
    Place(box, &blue, {1, 0, 10.0f + i});
    Place(ball, &red, {2, 0, 10.0f + i});
  }
  EXPECT_EQ(Frame().drawCalls, 3);
  // A per-renderer copy is its own material: one more batch.
  MeshRenderer* odd = Place(box, &red, {0, 1, 10});
  odd->GetMaterial().SetColorMain(Color::Green());
  EXPECT_EQ(Frame().drawCalls, 4);
}

TEST_F(BatchingTest, CompositeMeshDrawsOneBatchPerSubMesh) {
  // Two parts on material slots 0 and 1. Place fills slot 0 and the loop fills slot 1, so 30
  // copies still need just two calls.
  auto body = Mesh::CreateFromParts({{PrimitiveType::CAPSULE, {1, 2, 1}, {0, 1, 0}, {}, 0, 12},
                                     {PrimitiveType::SPHERE, {0.3f, 0.3f, 0.3f}, {0, 1.6f, 0.4f}, {}, 1, 12}});
  for (int i = 0; i < 30; ++i) {
    MeshRenderer* r = Place(*body, &red, {static_cast<float>(i), 0, 30});
    r->SetSharedMaterial(1, &blue);
  }
  EXPECT_EQ(Frame().drawCalls, 2);
}

TEST_F(BatchingTest, HiddenRenderersCostNothing) {
  const Mesh& box = Mesh::Builtin(PrimitiveType::BOX);
  Place(box, &red, {0, 0, 10});
  Place(box, &red, {0, 0, -10});                       // behind the camera
  Place(box, &red, {0, 0, 5000});                      // past the far plane
  Place(box, &red, {0, 0, 12})->SetEnabled(false);     // disabled
  Place(box, &red, {0, 0, 14})->node().SetActive(false);
  MeshRenderer* other = Place(box, &red, {0, 0, 16});  // on a layer the camera skips
  other->node().SetLayer(8);
  // Clears bit 8 alone, so layer 8 is skipped and the other layers stay visible.
  camera->cullingMask = ~(1 << 8);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.renderers, 1);
}

TEST_F(BatchingTest, NoCameraDrawsNoScene) {
  Place(Mesh::Builtin(PrimitiveType::BOX), &red, {0, 0, 10});
  camera->SetEnabled(false);
  EXPECT_EQ(Frame().drawCalls, 0);
}

namespace {
// Submits four quads, of which three survive: two untextured ones in one run and one from the
// atlas in another. Clip rectangles nest by intersection, and each push needs its pop or the clip
// would leak into later drawing.
struct Panel : UIDrawSource {
  const Texture* atlas = nullptr;
  void DrawUI(UIBatch& b) override {
    b.DrawQuad({0, 0, 100, 50}, nullptr, Color::Black());
    b.DrawQuad({10, 10, 20, 20}, nullptr, Color::White());  // same texture and clip: same command
    b.PushClipRect({0, 0, 50, 50});
    b.DrawQuad({5, 5, 8, 12}, atlas, Color::White(), {0, 0, 0.5f, 0.5f});
    b.PushClipRect({100, 100, 10, 10});                      // no overlap: nothing drawn
    b.DrawQuad({5, 5, 8, 12}, atlas, Color::White());
    b.PopClipRect();
    b.PopClipRect();
  }
};
}  // namespace

TEST_F(BatchingTest, UserInterfaceQuadsDrawInSubmissionRunsAfterTheScene) {
  // ALPHA8 takes one byte per pixel, so 4 by 4 needs 16 bytes.
  auto atlas = Texture::FromPixels(4, 4, TextureFormat::ALPHA8, std::vector<uint8_t>(16, 255));
  Panel panel;
  panel.atlas = atlas.get();
  UIBatch::Get().AddSource(panel);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.uiQuads, 3);
  EXPECT_EQ(s.drawCalls, 2) << "runs of one texture and clip are one call each";
  EXPECT_EQ(UIBatch::Get().QuadCount(), 0u) << "the batch is emptied after the frame";
  // The batch is shared and the panel is a local, so it has to be unregistered before it goes out
  // of scope.
  UIBatch::Get().RemoveSource(panel);
  EXPECT_EQ(Frame().drawCalls, 0);
}
