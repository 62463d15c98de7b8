/*
 * Runs the UI system and the render system together and reads what they produce from the shared UI
 * batch. Canvases put their quads there, so a test builds elements, steps the loop if a thumbnail
 * has to render, then collects and inspects commands. A sprite that points at a template shows a
 * painted picture until a frame has drawn the template into a render target. The last test uses a
 * null device and no loop, so it begins the UI frame by hand.
 */
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A device that claims to draw, so that thumbnails are attempted.
class FakeDevice final : public RenderDevice {
 public:
  bool IsNull() const override { return false; }
  void BeginFrame(int, int) override {}
  void BeginPass(const PassParams&) override {}
  void DrawMeshInstanced(const Mesh&, int, const Material&, const Matrix4x4*, int) override {}
  void DrawParticles(const Material&, const ParticleInstance*, int) override {}
  void DrawTrail(const Material&, const TrailVertex*, int) override {}
  void DrawUI(const UIBatch&) override {}
  void EndFrame() override {}
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
};

class UiSystemTest : public UiFixture {
 protected:
  // The loop is given references to both systems, which are members of this fixture, and they are
  // stepped only through it.
  UiSystemTest() {
    RegisterRenderTypes();
    loop->AddSystem(ui);
    loop->AddSystem(render);
  }
  // The batch is reached through a static accessor and outlives the fixture. This body runs before
  // the members are destroyed, so queued commands go while the systems still exist.
  ~UiSystemTest() override { UIBatch::Get().Clear(); }
  // Clearing first keeps a second call from adding to the first one's commands. The next call
  // refills the batch, so copy out any pointer that is needed across two calls.
  const std::vector<UIDrawCommand>& Collect() {
    UIBatch::Get().Clear();
    UIBatch::Get().CollectFromSources();
    return UIBatch::Get().Commands();
  }
  UiSystem ui{FontLibrary::DefaultFontsDir(), &pointer};
  RenderSystem render{std::make_unique<FakeDevice>()};
};

TEST_F(UiSystemTest, CanvasesReachTheBatchWithTheirTextures) {
  Element("Plain", nullptr, {100, 100})->node().AddComponent<Image>();
  auto* label = Element("Label", nullptr, {600, 100})->node().AddComponent<Text>();
  label->text = "Hi";
  const auto& commands = Collect();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].texture, nullptr);  // a plain image is untextured
  EXPECT_EQ(commands[0].quadCount, 1u);
  ASSERT_NE(commands[1].texture, nullptr);
  EXPECT_EQ(commands[1].texture->Format(), TextureFormat::ALPHA8);  // the glyph atlas
  // One quad per letter of "Hi".
  EXPECT_EQ(commands[1].quadCount, 2u);
  const auto& v = UIBatch::Get().Vertices();
  EXPECT_EQ(v[0].position, (Vector2{245, 455}));
  // A second steady frame sends the same atlas again, not a new texture.
  const Texture* atlas = commands[1].texture;
  // Comparing pointers alone would miss an atlas that was rewritten in place, so the version is
  // compared too.
  uint32_t version = atlas->Version();
  EXPECT_EQ(Collect()[1].texture, atlas);
  EXPECT_EQ(atlas->Version(), version);
}

TEST_F(UiSystemTest, ThumbnailsRenderOnceBetweenFrames) {
  auto tree = Node::CreateDetached("Model");
  tree->AddComponent<MeshRenderer>()->mesh = &Mesh::Builtin(PrimitiveType::BOX);
  auto model = Template::FromTree(std::move(tree), "Model");
  Sprite thumb;
  thumb.width = thumb.height = 32;
  thumb.thumbnailOf = model.get();
  Element("Thumb", nullptr, {100, 100})->node().AddComponent<Image>()->sprite = &thumb;

  EXPECT_FALSE(Collect()[0].texture->IsRenderTarget());  // first sight: the painted stand-in
  Step();  // rendered at the start of this frame
  const auto& commands = Collect();
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_NE(commands[0].texture, nullptr);
  // On failure the message shows the first captured log line, and the check for an empty log keeps
  // that indexing valid.
  EXPECT_TRUE(commands[0].texture->IsRenderTarget()) << (log.Lines().empty() ? "" : log.Lines()[0]);
  EXPECT_EQ(commands[0].texture->Width(), 32);
}

TEST_F(UiSystemTest, EmptyTemplatesKeepThePaintedPictureAndSaySo) {
  auto model = Template::FromTree(Node::CreateDetached("Empty"), "Empty");
  Sprite thumb;
  thumb.SetIdentity("Thumb", "ui/Thumb");
  thumb.thumbnailOf = model.get();
  Element("Thumb", nullptr, {100, 100})->node().AddComponent<Image>()->sprite = &thumb;
  // Three frames give the warning a chance to repeat; the count of 1 below proves that it does
  // not.
  Step(3);
  const auto& commands = Collect();
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_NE(commands[0].texture, nullptr);
  EXPECT_FALSE(commands[0].texture->IsRenderTarget());
  EXPECT_EQ(log.Count("[warning] thumbnail ui/Thumb: nothing to draw in templates/Empty"), 1u);
}

// Unlike an empty template, a device that cannot draw is no mistake in the data, so the log must
// stay empty. The picture is asked for before and after a frame begins, and has pixels both times.
TEST(UiSystemHeadless, ThumbnailsQuietlyKeepThePaintedPicture) {
  LogCapture log;
  RenderSystem render{CreateNullRenderDevice()};
  UiSystem ui;
  auto tree = Node::CreateDetached("Model");
  tree->AddComponent<MeshRenderer>()->mesh = &Mesh::Builtin(PrimitiveType::BOX);
  auto model = Template::FromTree(std::move(tree), "Model");
  Sprite thumb;
  thumb.thumbnailOf = model.get();
  EXPECT_NE(ui.Sprites().TextureFor(&thumb).pixels, nullptr);
  ui.BeginFrame();
  EXPECT_NE(ui.Sprites().TextureFor(&thumb).pixels, nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
