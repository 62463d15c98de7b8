/*
 * Checks which graphics a raycast at a screen point returns and in what order. Tests build small
 * trees of images, then compare the names that Hits joins into one string, so a single comparison
 * covers both membership and order. Element sizes are in canvas units but points are in pixels, so
 * a 200-unit square reaches only 50 pixels from its centre.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Hit only inside the inscribed circle, like a round button.
class RoundGraphic : public Graphic {
 public:
  // The point is relative to the element's pivot and in canvas units, so the radius of 100 fits a
  // 200-unit square with a centred pivot. Comparing squares avoids a root.
  bool HitTest(Vector2 local) const override { return local.SqrMagnitude() <= 100.0f * 100.0f; }
};

class RaycastTest : public UiFixture {
 protected:
  Image* ImageAt(const std::string& name, Node* parent, Vector2 size, Vector2 pos = {}) {
    return Element(name, parent, size, pos)->node().AddComponent<Image>();
  }
  // Names of the hit nodes, nearest first, joined by spaces.
  std::string Hits(Vector2 p) {
    UiRaycaster::RaycastAll(p, hits);
    std::string s;
    for (const auto& h : hits) s += (s.empty() ? "" : " ") + h.node->Name();
    return s;
  }
  std::vector<RaycastResult> hits;
  const Vector2 centre{270, 480};
};

TEST_F(RaycastTest, NearestFirstIsReverseTreeOrder) {
  Node* back = &ImageAt("Back", nullptr, {1080, 1920})->node();
  Node* card = &ImageAt("Card", back, {400, 400})->node();
  ImageAt("Badge", card, {100, 100});
  ImageAt("Overlay", nullptr, {200, 200});
  EXPECT_EQ(Hits(centre), "Overlay Badge Card Back");
  EXPECT_EQ(Hits({270 + 80, 480}), "Card Back");  // 160 units right: past the overlay and the badge
  EXPECT_EQ(Hits({5, 5}), "Back");
  EXPECT_EQ(Hits({-5, 5}), "");
  // A miss must leave the list empty, not holding the results of the call before.
  ASSERT_EQ(hits.size(), 0u);
  Hits(centre);
  // A larger depth means nearer to the viewer.
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(RaycastTest, CanvasesInFrontComeFirst) {
  ImageAt("InFirst", nullptr, {200, 200});
  Node* behind = MakeNode("Behind");
  behind->AddComponent<Canvas>()->sortingOrder = -1;
  Element("InBehind", behind, {200, 200})->node().AddComponent<Image>();
  // This canvas keeps the default sorting order, like the fixture's own, and still wins because it
  // comes later in the scene. Behind is also made after the fixture's canvas, but its order of -1
  // puts it last.
  Node* front = MakeNode("Front");
  front->AddComponent<Canvas>();
  Element("InFront", front, {200, 200})->node().AddComponent<Image>();
  EXPECT_EQ(Hits(centre), "InFront InFirst InBehind");
}

TEST_F(RaycastTest, OnlyLiveRaycastTargetsTakePart) {
  ImageAt("NotTarget", nullptr, {200, 200})->raycastTarget = false;
  ImageAt("Disabled", nullptr, {200, 200})->SetEnabled(false);
  ImageAt("Inactive", nullptr, {200, 200})->node().SetActive(false);
  Element("Bare", nullptr, {200, 200});
  // Alpha plays no part in hit testing: a fully transparent image still catches the pointer.
  ImageAt("Transparent", nullptr, {200, 200})->color.a = 0.0f;
  Element("Invisible", nullptr, {200, 200})->node().AddComponent<InvisibleGraphic>();
  Element("Round", nullptr, {200, 200})->node().AddComponent<RoundGraphic>();
  EXPECT_EQ(Hits(centre), "Round Invisible Transparent");
  // A rectangle's corner is outside the round graphic's own hit test.
  EXPECT_EQ(Hits({270 + 48, 480 + 48}), "Invisible Transparent");
}

TEST_F(RaycastTest, CanvasGroupsThatDoNotBlockHideTheirSubtree) {
  Node* panel = &ImageAt("Panel", nullptr, {400, 400})->node();
  ImageAt("Child", panel, {200, 200});
  Node* island = &ImageAt("Island", panel, {100, 100})->node();
  auto* group = panel->AddComponent<CanvasGroup>();
  EXPECT_EQ(Hits(centre), "Island Child Panel");

  // The setting reaches the whole subtree, the panel's own image included.
  group->blocksRaycasts = false;
  EXPECT_EQ(Hits(centre), "");
  // A group that ignores its parents decides for itself.
  auto* own = island->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(Hits(centre), "Island");

  group->blocksRaycasts = true;
  group->interactable = false;  // interaction is not raycasting
  // The island now drops out by its own group even though the panel's group blocks again, so
  // independence works both ways.
  own->blocksRaycasts = false;
  EXPECT_EQ(Hits(centre), "Child Panel");
}

TEST_F(RaycastTest, MasksCutAwayWhatLiesOutsideThem) {
  Node* viewport = &ImageAt("Viewport", nullptr, {200, 200})->node();
  viewport->AddComponent<RectMask>();
  ImageAt("Long", viewport, {1000, 100});
  EXPECT_EQ(Hits(centre), "Long Viewport");
  // The row reaches 250 pixels from the centre and the mask only 50, so this point is inside the
  // image but cut away.
  EXPECT_EQ(Hits({270 + 200, 480}), "");  // on the long row, outside the mask
}

}  // namespace
