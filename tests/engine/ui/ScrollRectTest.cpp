#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A 400 x 400 viewport at the canvas centre (screen 170..370 x 380..580) over a column of
// ten 100-unit buttons that grows to fit them.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    auto* view = Element("View", nullptr, {400, 400});
    view->node().AddComponent<Image>();
    view->node().AddComponent<RectMask>();
    scroll = view->node().AddComponent<ScrollRect>();
    content = Element("Content", &view->node(), {400, 0}, {}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* column = content->node().AddComponent<LayoutGroup>();
    column->direction = LayoutDirection::VERTICAL;
    column->fitContent = true;
    for (int i = 0; i < 10; ++i) {
      Node* row = &Element("Row" + std::to_string(i), &content->node(), {400, 100})->node();
      row->AddComponent<Image>();
      row->AddComponent<Button>()->onClick.Subscribe([this, i] { clicked.push_back(i); });
    }
    scroll->content = content;
    Frame();
  }
  void Drag(Vector2 from, Vector2 to) {
    pointer.Press(from);
    Frame();
    for (int k = 1; k <= 4; ++k) {
      pointer.MoveTo(from + (to - from) * (k / 4.0f));
      Frame();
    }
    pointer.Release(to);
    Frame();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, ContentGrowsToFitItsColumn) { EXPECT_EQ(content->Size(), (Vector2{400, 1000})); }

TEST_F(ScrollRectTest, DraggingScrollsWithinTheEndsAndDoesNotClick) {
  Drag({270, 560}, {270, 660});  // up 100 pixels: 200 units
  EXPECT_EQ(content->AnchoredPosition().y, 200.0f);
  EXPECT_TRUE(clicked.empty());
  Drag({270, 400}, {270, 1000});
  EXPECT_EQ(content->AnchoredPosition().y, 600.0f);  // the last row's bottom on the viewport's
  Drag({270, 400}, {270, -900});
  EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
  EXPECT_EQ(content->AnchoredPosition().x, 0.0f);  // horizontal is off
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRectTest, TapsAndSmallWobblesStillClickTheRowUnderTheFinger) {
  Tap({270, 560});  // 20 pixels below the top: row 0
  Drag({270, 470}, {274, 476});  // under the threshold: row 2, no scroll
  EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
  EXPECT_EQ(content->AnchoredPosition().y, 0.0f);
  scroll->ScrollBy({0, 250});
  Tap({270, 560});  // row 2 is now at the top, half cut by the mask
  EXPECT_EQ(clicked.back(), 2);
}

}  // namespace
