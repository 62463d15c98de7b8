/*
 * Checks how anchors, pivot, size and anchored position turn into screen corners, and how
 * placement reads back the other way. Most tests build an element under the fixture's canvas,
 * change one aspect and compare corners in pixels, which are half the canvas units until a test
 * changes the screen. Layout is mostly read straight after a setter with no frame in between, so
 * the getters must bring it up to date themselves. Screen is static state, which the fixture sets
 * before and resets after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/math/Quaternion.h"
#include "engine/input/Screen.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class RectTransformTest : public UiFixture {};

// Corner 0 is the lower left and corner 2 the upper right. Two opposite corners fix an unrotated
// rectangle, so this does not suit a turned one.
void ExpectCorners(const RectTransform& rt, Vector2 lo, Vector2 hi) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, lo.x, 1e-3f);
  EXPECT_NEAR(c[0].y, lo.y, 1e-3f);
  EXPECT_NEAR(c[2].x, hi.x, 1e-3f);
  EXPECT_NEAR(c[2].y, hi.y, 1e-3f);
}

// The ratios are blended as logarithms, so opposite ratios cancel. For 2160 x 960 they are 2 and
// 0.5, and 2^(0.5 * 1 + 0.5 * -1) = 1, where a plain average would give 1.25.
TEST(CanvasScaling, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  } cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, 0.0f, 0.5f},
      {{1080, 2400}, 0.0f, 1.0f},    // a taller phone keeps the width
      {{1080, 2400}, 1.0f, 1.25f},   // or the height
      {{2160, 960}, 0.5f, 1.0f},     // 2x and 0.5x meet at 1 halfway in log space
      {{1080, 1920}, 7.0f, 1.0f},    // match is clamped
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(RectTransformTest, CanvasCoversTheScreenInReferenceUnits) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(canvas->Size(), (Vector2{1080, 1920}));
  auto* full = Element("Full", nullptr, {0, 0});
  // Anchors spread over the whole parent with a size delta of zero make the element exactly as
  // large as the canvas.
  full->SetAnchors({0, 0}, {1, 1});
  ExpectCorners(*full, {0, 0}, {540, 960});
}

// The size delta is added to the span between the anchors: stretched over 1080 units with -40
// gives 1040, or 520 pixels, hence x 10..530. The position moves the pivot away from its own point
// within the anchor span. For the bottom-right case that is (1080 - 100, 0 + 100) = (980, 100)
// units, or pixel (490, 50), with 25 pixels on each side.
TEST_F(RectTransformTest, PointAndStretchedAnchorsUnderScaledCanvas) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, pos;
    Vector2 lo, hi;  // expected screen pixels (canvas units / 2)
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {220, 455}, {320, 505}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {40, -60}, {20, 880}, {120, 930}},
      {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-100, 100}, {465, 25}, {515, 75}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -80}, {0, 0}, {10, 20}, {530, 940}},
      {"stretch offset by anchored position", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -80}, {20, 10}, {20, 25}, {540, 945}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 860}, {540, 960}},
      {"left half with pivot at right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {270, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = Element(c.name, nullptr, c.sizeDelta);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.pos);
    ExpectCorners(*rt, c.lo, c.hi);
  }
}

TEST_F(RectTransformTest, ChildLaysOutInParentRectAndFollowsItsScaleAndRotation) {
  auto* panel = Element("Panel", nullptr, {400, 400}, {100, 0});
  auto* child = Element("Child", &panel->node(), {0, 0});
  child->SetAnchors({0.5f, 0}, {1, 0.5f});  // the panel's lower-right quarter
  ExpectCorners(*child, {320, 380}, {420, 480});

  // Scaling works about the panel's pivot at pixel (320, 480), so the child's corner on that point
  // stays put while the other sides halve their distance to it.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectCorners(*child, {320, 430}, {370, 480});

  // The scale goes back to 1 so that the next corners show the rotation alone.
  panel->transform().SetLocalScale({1, 1, 1});
  panel->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Vector3 c[4];
  child->GetWorldCorners(c);
  // A quarter turn counter-clockwise about the panel's centre (320, 480).
  EXPECT_NEAR(c[0].x, 420.0f, 1e-3f);
  // Corners keep their identity when turned: corner 0 is still the child's own lower left, though
  // it is now on the right. Its offset from the centre goes from (0, -100) to (100, 0).
  EXPECT_NEAR(c[0].y, 480.0f, 1e-3f);
  EXPECT_NEAR(c[2].x, 320.0f, 1e-3f);
  EXPECT_NEAR(c[2].y, 580.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesAScreenChangeAndReadsBackDirectPlacement) {
  auto* corner = Element("Corner", nullptr, {100, 100}, {60, 60}, {0, 0});
  ExpectCorners(*corner, {5, 5}, {55, 55});

  Screen::width = 1080;
  Screen::height = 1920;
  // The position is kept in canvas units, so doubling the screen leaves it alone and doubles only
  // the pixels.
  EXPECT_EQ(corner->AnchoredPosition(), (Vector2{60, 60}));
  ExpectCorners(*corner, {10, 10}, {110, 110});

  // Placing the node directly, relative to the canvas centre, is an anchored position too.
  corner->transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(corner->AnchoredPosition(), (Vector2{540, 960}));
  ExpectCorners(*corner, {490, 910}, {590, 1010});
}

TEST_F(RectTransformTest, PlacementBeforeTheFirstLayoutIsKept) {
  // A copy placed in the frame it was made, before anything laid it out (pooled coins).
  Node* n = MakeNode("Fresh", canvasNode);
  // Element is avoided here because it sets an anchored position, and the test needs a node that
  // was placed only through its transform. The size and pivot are the defaults, 100 x 100 and
  // centred.
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  n->transform.SetLocalPosition({100, 50, 0});
  // The local position counts from the canvas centre and the anchor is the lower-left corner: (540
  // + 100, 960 + 50).
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{640, 1010}));
  ExpectCorners(*rt, {295, 480}, {345, 530});
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors) {
  auto* bar = Element("Bar", nullptr, {0, 0});
  bar->SetAnchors({0, 0}, {0.5f, 0});
  bar->SetSize({300, 50});
  // The anchors span half of 1080, so a width of 300 needs 300 - 540 = -240. Vertically they
  // coincide, and the delta is the height itself.
  EXPECT_EQ(bar->SizeDelta(), (Vector2{-240, 50}));
  EXPECT_EQ(bar->Size(), (Vector2{300, 50}));
}

TEST_F(RectTransformTest, WorldPointsMapToLocalThroughRotation) {
  auto* rt = Element("Turned", nullptr, {200, 100});
  rt->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // Now 50 pixels wide and 100 tall around the screen centre (270, 480).
  EXPECT_TRUE(rt->ContainsWorldPoint({270, 525}));
  // This point is inside the unturned rectangle, which reaches 100 units sideways, but outside the
  // turned one, which reaches 25 pixels.
  EXPECT_FALSE(rt->ContainsWorldPoint({320, 480}));
  Vector2 local;
  ASSERT_TRUE(rt->WorldToLocal({270, 530}, local));
  // Fifty pixels up is 100 units, and undoing the quarter turn lays that along the element's own x
  // axis.
  EXPECT_NEAR(local.x, 100.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, SafeAreaKeepsItsElementOutOfTheInsetsAndFollowsThem) {
  Screen::safeTop = 96;     // a notch: 10 % of the 960-pixel screen
  Screen::safeBottom = 48;  // the home bar: 5 %
  RectTransform* rt = Element("Safe", nullptr, {100, 100}, {30, 30});
  rt->node().AddComponent<SafeArea>();
  // The component takes effect as soon as it is added, before any frame, and clears the size and
  // offset given above.
  EXPECT_FLOAT_EQ(rt->AnchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(rt->AnchorMax().y, 0.9f);
  EXPECT_EQ(rt->SizeDelta(), Vector2(0, 0));
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(0, 0));
  Screen::safeLeft = 600;  // wider than the 540-pixel screen: an empty area, never flipped
  Step();
  // 600 / 540 is more than 1, so the left anchor stops at 1 and meets the right one.
  EXPECT_FLOAT_EQ(rt->AnchorMin().x, 1.0f);
  EXPECT_FLOAT_EQ(rt->AnchorMax().x, 1.0f);
}


}  // namespace
