/*
 * Draws small UI trees through the canvas renderer into a recording sink and checks the quads it
 * receives: order, pixel positions, colours, clips, textures and texture coordinates. The global
 * allocation operators are replaced for the whole program so that the last test can compare a
 * counter before and after repeated drawing. Tests build their elements first, then call Draw,
 * whose returned list is refilled by the next call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasDrawFixture.h"

// Counts heap allocations of this test program, to show that steady drawing makes none.
namespace {
// Atomic because any thread may allocate, and constant-initialised, so it is ready for allocations
// made by static constructors that run earlier.
std::atomic<long> allocations{0};
}
// Neither side is inlined: GCC would otherwise pair the malloc and free it sees with the
// operators around them and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++allocations;
  // malloc may return null for zero bytes, which would look like a failure here, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// This form reports failure by returning null instead of throwing. It is replaced along with the
// others so that its memory also comes from malloc and matches the free below.
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The compiler may call this form when it knows the size; free does not need it, so the size is
// ignored.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class CanvasRendererTest : public CanvasDrawFixture {
 protected:
  Image* ImageAt(const std::string& name, Node* parent, Vector2 size, Color color = Color::White()) {
    auto* img = Element(name, parent, size)->node().AddComponent<Image>();
    img->color = color;
    return img;
  }
};

TEST_F(CanvasRendererTest, DrawsInTreeOrderThenCanvasOrderInScreenPixels) {
  Node* parent = &ImageAt("Parent", nullptr, {400, 400}, Color::Red())->node();
  ImageAt("Child", parent, {200, 200}, Color::Green());
  ImageAt("Sibling", nullptr, {100, 100}, Color::Blue());
  Node* top = MakeNode("Top");
  // This canvas is made before Under but has the higher sortingOrder, so creation order alone
  // would give the wrong result.
  top->AddComponent<Canvas>()->sortingOrder = 5;
  ImageAt("OnTop", top, {50, 50}, Color::Black());
  Node* under = MakeNode("Under");
  under->AddComponent<Canvas>()->sortingOrder = -5;
  ImageAt("Underneath", under, {50, 50}, Color::Yellow());

  const auto& items = Draw();
  ASSERT_EQ(items.size(), 5u);
  // Yellow has order -5 and black 5, with the fixture's own canvas between them. Within that
  // canvas a child follows its parent and precedes the parent's next sibling, hence red, green,
  // blue.
  const Color order[] = {Color::Yellow(), Color::Red(), Color::Green(), Color::Blue(), Color::Black()};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i].quad.v[0].color, order[i]) << i;
  // Item 1 is the 400-unit Parent, which covers 200 pixels around (270, 480), so a unit is half a
  // pixel: 270 - 100 = 170 and 480 - 100 = 380.
  EXPECT_EQ(items[1].quad.v[0].position, (Vector2{170, 380}));
  EXPECT_EQ(items[1].quad.v[2].position, (Vector2{370, 580}));
}

TEST_F(CanvasRendererTest, GroupAlphaAndTintMultiplyAndMasksClip) {
  Node* panel = &ImageAt("Panel", nullptr, {400, 400}, {1, 1, 1, 0.8f})->node();
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->AddComponent<RectMask>();
  Image* child = ImageAt("Child", panel, {200, 200}, {1, 0, 0, 1});
  child->SetTint({0.5f, 0.5f, 0.5f, 1});
  Node* faded = &ImageAt("Faded", panel, {10, 10})->node();
  faded->AddComponent<CanvasGroup>()->alpha = 0.0f;

  const auto& items = Draw();
  ASSERT_EQ(items.size(), 2u);  // the fully transparent one is skipped
  // The panel's own alpha 0.8 times its group's 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(items[0].quad.v[0].color.a, 0.4f);
  // Red 1 times tint 0.5 gives 0.5, and alpha is 1 * 1 * 0.5 because the group on Panel also
  // covers its descendants.
  EXPECT_EQ(items[1].quad.v[0].color, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(items[1].clipDepth, 1);
  ASSERT_EQ(sink.clips.size(), 1u);
  EXPECT_EQ(sink.clips[0], (Rect{170, 380, 200, 200}));
  // Back at zero, which shows that the pushed clip was popped again by the end of the draw.
  EXPECT_EQ(sink.clipDepth, 0);
}

TEST_F(CanvasRendererTest, SpritesAreTexturedOncePainted) {
  // The image holds a plain pointer to this local sprite, so it has to live through both draws.
  Sprite dot;
  dot.width = dot.height = 16;
  dot.shapes.push_back({SpriteShapeKind::ELLIPSE, {}, {}, 0, 0, {}, Color::White()});
  Image* img = ImageAt("Dot", nullptr, {100, 100});
  img->sprite = &dot;
  const auto& items = Draw();
  ASSERT_EQ(items.size(), 1u);
  const PixelImage* px = items[0].texture.pixels;
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px->Pixel(8, 8)[3], 255);  // inside the circle
  EXPECT_EQ(px->Pixel(0, 0)[3], 0);    // its corner stays clear
  // A second draw must reuse the painted picture, so the count stays at one.
  Draw();
  EXPECT_EQ(sprites.Count(), 1u);
}

TEST_F(CanvasRendererTest, TextureRegionsMapIntoTheirTexture) {
  auto sheet = Texture::FromPixels(64, 32, TextureFormat::RGBA8, std::vector<uint8_t>(64 * 32 * 4, 255));
  Sprite icon;
  icon.texture = sheet.get();
  icon.region = {16, 0, 32, 32};
  Image* img = ImageAt("Icon", nullptr, {200, 100});
  img->sprite = &icon;
  img->preserveAspect = true;  // the region is square
  const auto& items = Draw();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].texture.texture, sheet.get());
  // The region starts at x 16 of 64 and is 32 wide, so u runs from 0.25 to 0.75; it takes the full
  // height of 32, so v runs from 0 to 1.
  EXPECT_EQ(items[0].quad.v[0].uv, (Vector2{0.25f, 0.0f}));
  EXPECT_EQ(items[0].quad.v[2].uv, (Vector2{0.75f, 1.0f}));
  // The 200 by 100 element is 100 by 50 pixels, and a square fitted into that is 50 wide.
  EXPECT_EQ(items[0].quad.v[2].position.x - items[0].quad.v[0].position.x, 50.0f);
}

TEST_F(CanvasRendererTest, SteadyScreenAllocatesNothing) {
  Node* panel = &ImageAt("Panel", nullptr, {800, 800})->node();
  for (int i = 0; i < 20; ++i) {
    Image* img = ImageAt("Gauge" + std::to_string(i), panel, {100, 20});
    img->type = ImageType::FILLED;
    // Alternates the two fill methods so that both kinds of geometry are built in the measured
    // frames.
    img->fillMethod = i % 2 ? FillMethod::RADIAL_360 : FillMethod::HORIZONTAL;
    img->fillAmount = 0.3f;
    auto* t = Element("Label" + std::to_string(i), panel, {300, 60})->node().AddComponent<Text>();
    t->text = "Score <color=#FE3E11>" + std::to_string(i * 100) + "</color>";
  }
  sink.recording = false;
  // Two draws go uncounted, so whatever is allocated on first use, such as buffers that grow or
  // glyphs, is not charged to the ten measured ones.
  Draw();
  Draw();
  long before = allocations.load();
  for (int i = 0; i < 10; ++i) Draw();
  EXPECT_EQ(allocations.load() - before, 0);
  // Guards against passing because nothing was drawn at all.
  EXPECT_GT(sink.count, 0u);
}

}  // namespace
