/*
 * Checks the quads that ImageGeometry makes for filled and sliced images, without any scene or
 * canvas. Small helpers reduce a mesh to its area or the mean of its corners, so radial fills can
 * be judged without fixing how they are split into quads. Linear fills and slices are compared
 * corner by corner, with corner 0 at the lower left and corner 2 at the upper right. The geometry
 * calls append to the mesh they are given, so a fresh one is used for each shape that is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"

namespace {

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
  // Half the size of the cross product; fabs makes the result independent of the winding.
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Area covered by the quads (rectangles or fan triangles whose last corners coincide).
float Area(const UiMesh& m) {
  float a = 0.0f;
  for (const UiQuad& q : m.quads) {
    a += TriangleArea(q.v[0].position, q.v[1].position, q.v[2].position);
    // In a fan triangle corners 2 and 3 coincide, so this second half has no area and the triangle
    // is counted once.
    a += TriangleArea(q.v[0].position, q.v[2].position, q.v[3].position);
  }
  return a;
}

Vector2 Centroid(const UiMesh& m) {
  Vector2 sum;
  int n = 0;
  for (const UiQuad& q : m.quads) {
    // A plain mean of the corners, with repeated ones counted again. It is not weighted by area,
    // but that is enough to tell which quarter a shape lies in.
    for (const UiVertex& v : q.v) sum += v.position, ++n;
  }
  // An empty mesh gives the zero vector instead of a division by zero.
  return n ? sum / static_cast<float>(n) : Vector2{};
}

// Centred on zero, so the sign of a coordinate tells the side, and 100 by 100, so a share of the
// area is 10000 times the amount.
const Rect SQUARE{-50, -50, 100, 100};

TEST(ImageFill, LinearFillsCutFromTheirOrigin) {
  struct Case {
    FillMethod method;
    // 0 fills from the left or the bottom, 1 from the right or the top.
    int origin;
    float amount;
    // Expected corners 0 and 2. For a vertical fill of 0.6 from the top, y runs from 50 - 60 = -10
    // to 50, and v from 0.4 to 1.
    Vector2 lo, hi, uvLo, uvHi;
  } cases[] = {
      {FillMethod::HORIZONTAL, 0, 0.25f, {-50, -50}, {-25, 50}, {0, 0}, {0.25f, 1}},
      {FillMethod::HORIZONTAL, 1, 0.25f, {25, -50}, {50, 50}, {0.75f, 0}, {1, 1}},
      {FillMethod::VERTICAL, 0, 0.6f, {-50, -50}, {50, 10}, {0, 0}, {1, 0.6f}},
      {FillMethod::VERTICAL, 1, 0.6f, {-50, -10}, {50, 50}, {0, 0.4f}, {1, 1}},
      {FillMethod::HORIZONTAL, 0, 1.7f, {-50, -50}, {50, 50}, {0, 0}, {1, 1}},  // clamped
  };
  for (const Case& c : cases) {
    UiMesh m;
    ImageGeometry::Filled(m, SQUARE, {c.method, c.origin, c.amount, true}, Color::White());
    ASSERT_EQ(m.quads.size(), 1u);
    const UiQuad& q = m.quads[0];
    EXPECT_NEAR(q.v[0].position.x, c.lo.x, 1e-4f);
    EXPECT_NEAR(q.v[0].position.y, c.lo.y, 1e-4f);
    EXPECT_NEAR(q.v[2].position.x, c.hi.x, 1e-4f);
    EXPECT_NEAR(q.v[2].position.y, c.hi.y, 1e-4f);
    EXPECT_NEAR(q.v[0].uv.x, c.uvLo.x, 1e-5f);
    EXPECT_NEAR(q.v[0].uv.y, c.uvLo.y, 1e-5f);
    EXPECT_NEAR(q.v[2].uv.x, c.uvHi.x, 1e-5f);
    EXPECT_NEAR(q.v[2].uv.y, c.uvHi.y, 1e-5f);
  }
}

TEST(ImageFill, NothingAtZeroOrBelow) {
  for (FillMethod method : {FillMethod::HORIZONTAL, FillMethod::VERTICAL, FillMethod::RADIAL_360}) {
    UiMesh m;
    ImageGeometry::Filled(m, SQUARE, {method, 0, 0.0f, true}, Color::White());
    // Goes into the same mesh as the call above, so one check for emptiness covers zero and
    // negative amounts.
    ImageGeometry::Filled(m, SQUARE, {method, 0, -0.5f, true}, Color::White());
    EXPECT_TRUE(m.quads.empty());
  }
}

TEST(ImageFill, RadialCoversItsShareOfASquare) {
  for (int origin = 0; origin < 4; ++origin) {
    for (float amount : {0.05f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.9f, 1.0f}) {
      UiMesh m;
      ImageGeometry::Filled(m, SQUARE, {FillMethod::RADIAL_360, origin, amount, true}, Color::White());
      float expected = 10000.0f * amount;
      // Between the multiples of 1/8 the edge moves along a side, not at a steady angle.
      if (std::fmod(amount * 8.0f, 1.0f) != 0.0f) {
        // Of the amounts listed, 0.05 and 0.9 come here, as 0.4 and 7.2 eighths, and may be off by
        // 300 of the 10000 units.
        EXPECT_NEAR(Area(m), expected, 10000.0f * 0.03f) << "origin " << origin << " amount " << amount;
      } else {
        // At a multiple of 1/8 the edge meets a corner or the middle of a side, so the share is
        // exact: one eighth is a triangle of 50 * 50 / 2 = 1250.
        EXPECT_NEAR(Area(m), expected, 0.5f) << "origin " << origin << " amount " << amount;
      }
    }
  }
}

TEST(ImageFill, RadialTurnsClockwiseOrNot) {
  // A quarter from the top: clockwise covers the upper right, otherwise the upper left.
  UiMesh cw, ccw;
  // Origin 2 starts at the top; the two calls differ in the clockwise flag alone.
  ImageGeometry::Filled(cw, SQUARE, {FillMethod::RADIAL_360, 2, 0.25f, true}, Color::White());
  ImageGeometry::Filled(ccw, SQUARE, {FillMethod::RADIAL_360, 2, 0.25f, false}, Color::White());
  EXPECT_GT(Centroid(cw).x, 0.0f);
  EXPECT_GT(Centroid(cw).y, 0.0f);
  EXPECT_LT(Centroid(ccw).x, 0.0f);
  EXPECT_GT(Centroid(ccw).y, 0.0f);
  // Texture coordinates follow positions, so the picture is revealed, not squeezed.
  for (const UiQuad& q : cw.quads) {
    for (const UiVertex& v : q.v) {
      // The square starts at -50 and is 100 wide, so x 25 must carry u 0.75.
      EXPECT_NEAR(v.uv.x, (v.position.x + 50.0f) / 100.0f, 1e-5f);
      EXPECT_NEAR(v.uv.y, (v.position.y + 50.0f) / 100.0f, 1e-5f);
    }
  }
}

TEST(ImageSlice, KeepsBordersAndShrinksThemWhenTheRectIsTooSmall) {
  UiMesh m;
  ImageGeometry::Sliced(m, {0, 0, 200, 100}, {20, 10, 20, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::White());
  // Three columns by three rows, starting at the lower left, so piece 0 and piece 8 are opposite
  // corners.
  ASSERT_EQ(m.quads.size(), 9u);
  EXPECT_EQ(m.quads[0].v[2].position, (Vector2{20, 10}));  // lower-left corner piece
  EXPECT_EQ(m.quads[0].v[2].uv, (Vector2{0.25f, 0.25f}));
  // The inner corner of the last piece: 200 - 20 = 180 and 100 - 10 = 90.
  EXPECT_EQ(m.quads[8].v[0].position, (Vector2{180, 90}));  // upper-right corner piece

  UiMesh small;
  ImageGeometry::Sliced(small, {0, 0, 20, 100}, {20, 10, 20, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, Color::White());
  // The borders take half of the 20 units each; the empty middle column is dropped.
  EXPECT_EQ(small.quads.size(), 6u);
  // The side borders want 40 units of 20, so they shrink to 10 each, while the height of 100 has
  // room and keeps its border of 10.
  EXPECT_EQ(small.quads[0].v[2].position, (Vector2{10, 10}));
  // The full 20 * 100 is still covered, so dropping the middle column leaves no gap.
  EXPECT_NEAR(Area(small), 2000.0f, 1e-3f);
}

}  // namespace
