/*
 * Checks where a layout group puts its children as a row, a column and a grid. Each test hangs
 * elements under one shared panel, sets the group's fields, runs the layout through Apply or a
 * frame, and compares lower-left corners in screen pixels. The panel covers x 20..520 and y
 * 330..630 there.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class LayoutGroupTest : public UiFixture {
 protected:
  // A 1000 x 600 panel at the canvas centre; screen pixels are half the units.
  LayoutGroupTest() {
    panel = Element("Panel", nullptr, {1000, 600});
    group = panel->node().AddComponent<LayoutGroup>();
  }
  Vector2 LowerLeft(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y};
  }
  RectTransform* panel;
  LayoutGroup* group;
};

// No direction is set, so this runs the default, a row. The hidden child must add neither width
// nor a second gap: 100 + 20 + 200 = 320.
TEST_F(LayoutGroupTest, RowSkipsInactiveChildrenAndCentresTheBlock) {
  auto* a = Element("A", &panel->node(), {100, 100});
  auto* hidden = Element("Hidden", &panel->node(), {300, 300});
  auto* b = Element("B", &panel->node(), {200, 50});
  hidden->node().SetActive(false);
  group->spacing = 20;
  group->childAlignment = TextAnchor::MIDDLE_CENTER;
  group->Apply();
  // Block 320 x 100 centred on the panel (units -160..160): A at -160, B at -40.
  EXPECT_EQ(LowerLeft(a), (Vector2{270 - 80, 480 - 25}));
  EXPECT_EQ(LowerLeft(b), (Vector2{270 - 20, 480 - 12.5f}));
}

TEST_F(LayoutGroupTest, ColumnFromTheTopLeftWithPadding) {
  auto* a = Element("A", &panel->node(), {100, 100});
  auto* b = Element("B", &panel->node(), {100, 100});
  group->direction = LayoutDirection::VERTICAL;
  group->padding = {10, 0, 0, 20};
  group->spacing = 10;
  Step();  // applied in LateUpdate
  EXPECT_EQ(LowerLeft(a), (Vector2{270 - 250 + 5, 480 + 150 - 10 - 50}));
  // B lies 100 units of height plus 10 of spacing below A, which is 55 pixels.
  EXPECT_EQ(LowerLeft(b), (Vector2{270 - 250 + 5, 480 + 150 - 10 - 50 - 55}));
}

TEST_F(LayoutGroupTest, GridWrapsIntoRowsOfEqualCells) {
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("C" + std::to_string(i), &panel->node(), {10, 10}));
  group->direction = LayoutDirection::GRID;
  group->cellSize = {300, 200};
  // 3 * 300 + 2 * 50 is exactly 1000, so a row that fills the panel to the last unit must not wrap
  // early.
  group->spacing = 50;  // three columns fit in 1000
  group->Apply();
  EXPECT_EQ(cells[0]->Size(), (Vector2{300, 200}));
  EXPECT_EQ(LowerLeft(cells[0]), (Vector2{20, 530}));
  EXPECT_EQ(LowerLeft(cells[2]), (Vector2{20 + 350, 530}));
  EXPECT_EQ(LowerLeft(cells[3]), (Vector2{20, 530 - 125}));
  group->constraintCount = 2;
  group->Apply();
  EXPECT_EQ(LowerLeft(cells[2]), (Vector2{20, 530 - 125}));
}

}  // namespace
