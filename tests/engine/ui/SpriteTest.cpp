/*
 * Checks the painting of sprites from shape lists and the errors for bad sprite data. The painting
 * tests fill a Sprite by hand, rasterise it and probe single pixels. The data test instead loads
 * JSON through an asset database and compares the message, which names the asset and the path to
 * the bad value.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/ui/PixelImage.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRasterizer.h"

namespace {

// A pixel is four bytes in the order red, green, blue, alpha.
int Alpha(const PixelImage& img, int x, int y) { return img.Pixel(x, y)[3]; }

TEST(SpriteShapes, PaintAntiAliasedPrimitivesInOrder) {
  Sprite s;
  s.width = s.height = 40;
  SpriteShape rounded;
  // No min or max is set, so the shape covers the whole 40 x 40 sprite.
  rounded.kind = SpriteShapeKind::ROUNDED_RECT;
  rounded.radius = 10;
  rounded.color = Color::Red();
  SpriteShape ring;
  ring.kind = SpriteShapeKind::ELLIPSE;
  ring.min = {10, 10};
  ring.max = {30, 30};
  ring.thickness = 2;
  ring.color = Color::Blue();
  SpriteShape tri;
  tri.kind = SpriteShapeKind::POLYGON;
  tri.points = {{0, 0}, {8, 0}, {0, 8}};  // clockwise or not, both fill
  tri.color = Color::Green();
  s.shapes = {rounded, ring, tri};
  PixelImage img;
  SpriteRasterizer::Paint(s, img);

  EXPECT_EQ(Alpha(img, 39, 39), 0);    // the rounded corner is cut
  EXPECT_EQ(Alpha(img, 39, 20), 255);  // an edge is not
  EXPECT_EQ(img.Pixel(20, 20)[0], 255);  // the ring's hole shows the red below
  // The ring lies 8 to 10 pixels from the centre, and this pixel's middle is about 9.5 away. That
  // is close enough to the rim for slight blending, so the test does not ask for 255.
  EXPECT_GT(img.Pixel(29, 20)[2], 240);  // the ring itself is blue
  EXPECT_EQ(img.Pixel(1, 1)[1], 255);    // the triangle, painted last, is on top
  EXPECT_EQ(img.Pixel(1, 1)[0], 0);
  // The pixel's middle is about 9.9 from the corner's arc centre at (30, 10), just inside the
  // radius of 10.
  int edge = Alpha(img, 37, 3);  // the rounded corner's rim is partly covered
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(SpriteShapes, NoShapesIsPlainWhite) {
  Sprite s;
  s.width = 4;
  s.height = 2;
  PixelImage img;
  SpriteRasterizer::Paint(s, img);
  EXPECT_EQ(img.Width(), 4);
  // Two bytes add up to 510 only when both are 255, so this checks red and alpha together.
  EXPECT_EQ(img.Pixel(3, 1)[0] + img.Pixel(3, 1)[3], 510);
}

TEST(SpriteData, BadValuesFailTheLoadWithTheirPath) {
  // There is no fixture here to register the types, and the loader has to know "Sprite".
  RegisterUiTypes();
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"$type": "Sprite", "width": 0})", "ui/S.json: $.width: expected a size from 1 to 4096 pixels, got 0"},
      {R"({"$type": "Sprite", "width": 10, "border": [6, 0, 6, 0]})",
       "ui/S.json: $.border: expected borders of at least 0 that fit in the sprite's 10x64 pixels"},
      {R"({"$type": "Sprite", "shapes": [{"kind": "RECT"}, {"kind": "POLYGON", "points": [[0, 0], [1, 1]]}]})",
       "ui/S.json: $.shapes[1].points: expected at least 3 corners for a POLYGON, got 2"},
      {R"({"$type": "Sprite", "shapes": [{"kind": "STAR"}]})", nullptr},
  };
  for (const Case& c : cases) {
    // A fresh database for each case keeps earlier errors out of the list.
    AssetDatabase db;
    EXPECT_FALSE(db.LoadTexts({{"ui/S", c.json}})) << c.json;
    ASSERT_FALSE(db.Errors().empty());
    // A null error means that only the failure is checked, not its wording.
    if (c.error) {
      EXPECT_EQ(db.Errors()[0], c.error);
    }
  }
}

}  // namespace
