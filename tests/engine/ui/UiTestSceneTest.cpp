/*
 * Loads the shipped test screen from its data files, instantiates it in place of the fixture's
 * canvas and checks it as a player would meet it. The constructor does the loading, so a test
 * starts by asserting that it succeeded, then looks up widgets by their path in the scene. One
 * test reads the loaded fields; the other taps widget centres and watches click counts and toggle
 * states.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ShippedAssets.h"

namespace {

class UiTestSceneTest : public UiFixture {
 protected:
  UiTestSceneTest() {
    RegisterRenderTypes();
    // The shipped test screen: its own folder and scene file, not the game's other data.
    std::vector<std::pair<std::string, std::string>> files = ShippedTexts("ui-test");
    files.emplace_back("scenes/UiTest", ShippedText("scenes/UiTest"));
    loaded = db.LoadTexts(files);
    // GoogleTest's fatal assertions do not work in a constructor, so load errors are recorded as
    // plain failures here and the tests stop on `loaded` themselves.
    for (const auto& e : db.Errors()) ADD_FAILURE() << e;
    scene->DestroyImmediate(*canvasNode);  // the fixture's own canvas would share the name
    // Both pointers referred to the canvas just destroyed; null keeps them from dangling.
    canvasNode = nullptr;
    canvas = nullptr;
    if (const auto* s = db.Get<SceneAsset>("scenes/UiTest")) InstantiateScene(*s, scene->Root());
    Frame();
  }
  Node* Find(const std::string& path) { return scene->Root().Find(path); }
  // Corners 0 and 2 are diagonal opposites, so their average is the middle: (100, 40) and (300,
  // 100) give (200, 70). The path must exist and carry a RectTransform, since neither result is
  // checked for null.
  Vector2 Centre(const std::string& path) {
    Vector3 c[4];
    Find(path)->GetComponent<RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  AssetDatabase db;
  bool loaded = false;
};

TEST_F(UiTestSceneTest, LoadsAndHasEveryKindOfWidget) {
  ASSERT_TRUE(loaded);
  ASSERT_NE(Find("Canvas/Buttons/Play"), nullptr);
  EXPECT_NE(Find("Canvas/Buttons/Play")->GetComponent<Button>(), nullptr);
  EXPECT_FALSE(Find("Canvas/Buttons/Locked")->GetComponent<Button>()->IsInteractable());
  EXPECT_FLOAT_EQ(Find("Canvas/Gauge/Fill")->GetComponent<Image>()->fillAmount, 0.65f);
  EXPECT_EQ(Find("Canvas/Radial/Fill")->GetComponent<Image>()->fillMethod, FillMethod::RADIAL_360);
  // A non-null template shows that the reference from image to sprite to template was resolved on
  // loading.
  EXPECT_NE(Find("Canvas/Thumbnail")->GetComponent<Image>()->sprite->thumbnailOf, nullptr);
  EXPECT_NE(Find("Canvas/Subtitle")->GetComponent<Text>()->text.find("<color=#FE3E11>"), std::string::npos);
}

TEST_F(UiTestSceneTest, ButtonsClickAndTogglesFlipThroughTouches) {
  ASSERT_TRUE(loaded);
  int plays = 0, locked = 0;
  Find("Canvas/Buttons/Play")->GetComponent<Button>()->onClick.Subscribe([&] { ++plays; });
  // The locked button gets a subscriber too, so a click that slipped through would be counted.
  Find("Canvas/Buttons/Locked")->GetComponent<Button>()->onClick.Subscribe([&] { ++locked; });
  Tap(Centre("Canvas/Buttons/Play"));  // lands on the label first; the button above takes it
  Tap(Centre("Canvas/Buttons/Locked"));
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(locked, 0);

  auto* vibration = Find("Canvas/Vibration")->GetComponent<Toggle>();
  auto* sound = Find("Canvas/Sound")->GetComponent<Toggle>();
  // The two toggles start in opposite states, so one tap on each covers both switching off and
  // switching on.
  EXPECT_TRUE(vibration->IsOn());
  EXPECT_FALSE(sound->IsOn());
  // The check mark is hidden by disabling its Image, and it has to follow the toggle after the
  // tap.
  EXPECT_FALSE(Find("Canvas/Sound/Check")->GetComponent<Image>()->Enabled());
  Tap(Centre("Canvas/Vibration"));
  Tap(Centre("Canvas/Sound"));
  EXPECT_FALSE(vibration->IsOn());
  EXPECT_TRUE(sound->IsOn());
  EXPECT_TRUE(Find("Canvas/Sound/Check")->GetComponent<Image>()->Enabled());
}

}  // namespace
