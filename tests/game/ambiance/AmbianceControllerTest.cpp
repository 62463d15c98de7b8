/*
 * Checks how a controller turns a level index into a colour theme and carries it to the camera,
 * the fog and the themed materials. The fixture makes four themes and two reference materials; the
 * controller recolours copies of those materials, and components on renderers look the copies up
 * by id. Tests pick a theme through SetAmbianceIndex or ForceAmbiance and read the results. Those
 * that add themed renderers step a frame first, so that the components have looked up their
 * material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/ambiance/AmbianceController.h"
#include "game/ambiance/AmbianceSpecialColor.h"
#include "game/ambiance/AmbianceSpecialColorArray.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Ambiance;

class AmbianceControllerTest : public SceneFixture {
 protected:
  AmbianceControllerTest() : lit(*Shader::Find("Lit")), groundRef(lit), trimRef(lit) {
    groundRef.SetName("Ground");
    groundRef.SetMainTexture(&checker);
    trimRef.SetName("Trim");
    for (int i = 0; i < 4; ++i) {
      auto a = std::make_unique<AmbianceDef>();
      a->SetIdentity("Theme" + std::to_string(i), "ambiance/Theme" + std::to_string(i));
      // The four themes use 0.2, 0.4, 0.6 and 0.8, so one colour channel is enough to tell which
      // theme was applied.
      const float v = 0.2f * static_cast<float>(i + 1);
      a->backgroundColor = {v, 0, 0, 1};
      a->fogColor = {0, v, 0, 1};
      a->specialColors = {{"Ground", {v, v, v, 1}, {}, {0, 0, v, 1}, nullptr}, {"Trim", {0, 0, v, 1}, {}, {}, nullptr}};
      defs.ambiances.push_back(a.get());
      themes.push_back(std::move(a));
    }
    defs.specialsMatRef = {{"Ground", &groundRef}, {"Trim", &trimRef}};
    Node* n = MakeNode("Ambiance");
    // Kept inactive until the definitions, the camera and the block length are assigned, so the
    // controller does not wake without them.
    n->SetActive(false);
    Node* camNode = MakeNode("Camera");
    camera = camNode->AddComponent<Camera>();
    controller = n->AddComponent<AmbianceController>();
    controller->ambiancesDef = &defs;
    controller->camera = camera;
    controller->changeAmbianceSectionCount = 3;
    n->SetActive(true);
  }

  // The renderer starts on trimRef, so both a switch to Ground and a failed lookup can be seen.
  // The id is set after the component joins an active node, so the lookup has to wait for the Step
  // that the tests run next.
  MeshRenderer* Themed(const std::string& id) {
    Node* n = MakeNode("Themed");
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(&trimRef);
    auto* c = n->AddComponent<AmbianceSpecialColor>();
    c->id = id;
    return r;
  }

  const Shader& lit;
  Texture checker;
  Material groundRef;
  Material trimRef;
  std::vector<std::unique_ptr<AmbianceDef>> themes;
  AmbiancesDef defs;
  Camera* camera = nullptr;
  AmbianceController* controller = nullptr;
};

TEST_F(AmbianceControllerTest, ThemesCycleOverBlocksOfLevelIndices) {
  struct Case {
    int32_t index;
    // The theme is index / 3 % 4 in whole numbers: 5 / 3 = 1, 11 / 3 = 3, and 12 / 3 = 4 wraps
    // round to theme 0.
    int theme;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {11, 3}, {12, 0}};
  for (const Case& c : cases) {
    controller->SetAmbianceIndex(c.index, false);
    EXPECT_EQ(controller->CurrentAmbiance(), themes[static_cast<std::size_t>(c.theme)].get()) << "index " << c.index;
    EXPECT_FLOAT_EQ(camera->backgroundColor.r, themes[static_cast<std::size_t>(c.theme)]->backgroundColor.r);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.g, themes[static_cast<std::size_t>(c.theme)]->fogColor.g);
  }
}

TEST_F(AmbianceControllerTest, ForcedThemeWinsOverTheIndexUntilCleared) {
  controller->SetAmbianceIndex(4, false);
  controller->ForceAmbiance(themes[3].get());
  EXPECT_EQ(controller->CurrentAmbiance(), themes[3].get());
  // The index is remembered while the forced theme holds: clearing that theme gives theme 0 for
  // index 0, not theme 1 for the earlier index 4.
  controller->SetAmbianceIndex(0, false);
  EXPECT_EQ(controller->CurrentAmbiance(), themes[3].get());
  controller->ForceAmbiance(nullptr);
  EXPECT_EQ(controller->CurrentAmbiance(), themes[0].get());
}

TEST_F(AmbianceControllerTest, RenderersOfOneIdShareTheRecolouredCopy) {
  MeshRenderer* a = Themed("Ground");
  MeshRenderer* b = Themed("Ground");
  Step();
  controller->SetAmbianceIndex(3, false);
  ASSERT_EQ(a->SharedMaterial(), controller->GetSpecialMat("Ground"));
  EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
  // Index 3 selects theme 1, whose main colour is 0.2 * 2 = 0.4.
  EXPECT_FLOAT_EQ(b->SharedMaterial()->GetColorMain().r, 0.4f);
  EXPECT_TRUE(b->SharedMaterial()->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(controller->GetSpecialMat("Ground")->Name(), "Ground_Ground");
  // The reference asset itself never changes.
  EXPECT_FLOAT_EQ(groundRef.GetColorMain().r, 1.0f);
}

TEST_F(AmbianceControllerTest, ThemeWithoutTextureRestoresTheReferenceTexture) {
  Texture snow;
  themes[1]->specialColors[0].texture = &snow;
  controller->SetAmbianceIndex(3, false);
  EXPECT_EQ(controller->GetSpecialMat("Ground")->MainTexture(), &snow);
  // Theme 0 has no texture, so the copy must return to checker instead of keeping snow from theme
  // 1.
  controller->SetAmbianceIndex(0, false);
  EXPECT_EQ(controller->GetSpecialMat("Ground")->MainTexture(), &checker);
}

TEST_F(AmbianceControllerTest, UnknownSpecialIdIsReportedAndTheOthersStillApply) {
  // Lava comes first in the list, so Trim gets its colour only if the controller carries on after
  // the error.
  themes[0]->specialColors.insert(themes[0]->specialColors.begin(), {"Lava", {1, 0, 0, 1}, {}, {}, nullptr});
  MeshRenderer* unknown = Themed("Lava");
  Step();
  controller->SetAmbianceIndex(0, false);
  EXPECT_EQ(log.Count("[error] Ambiance Theme0 is trying to set undefined special material Lava. Please check ambiance or "
                      "define it in AmbianceController "),
            1u);
  EXPECT_FLOAT_EQ(controller->GetSpecialMat("Trim")->GetColorMain().b, 0.2f);
  EXPECT_TRUE(log.Contains("[error] AmbianceSpecialColor failed to find special material id Lava"));
  EXPECT_EQ(unknown->SharedMaterial(), &trimRef);  // keeps its own colours
}

TEST_F(AmbianceControllerTest, ArrayOverridePastTheSlotsIsReportedAndTheOthersApply) {
  Node* n = MakeNode("Array");
  auto* r = n->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({&trimRef, &trimRef});
  auto* arr = n->AddComponent<AmbianceSpecialColorArray>();
  // Two slots give a highest index of 1. The entry for slot 5 comes first, so slot 1 changes only
  // if the rest of the list is still handled.
  arr->ids = {{5, "Ground"}, {1, "Ground"}};
  Step();
  EXPECT_TRUE(log.Contains("[error] AmbianceSpecialColorArray failed to set material at index 5, renderer max index is 1"));
  EXPECT_EQ(r->SharedMaterials()[0], &trimRef);
  EXPECT_EQ(r->SharedMaterials()[1], controller->GetSpecialMat("Ground"));
}

}  // namespace
