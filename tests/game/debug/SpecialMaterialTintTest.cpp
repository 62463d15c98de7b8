/*
 * Checks that a debug tint changes the controller's own copy of a special material, and so every
 * renderer sharing it, and that a reset brings back the colour the current theme gives. The
 * fixture builds one theme with a fire variant over two reference materials; the test tints and
 * resets through SpecialMaterialTint and reads the colour back from the controller.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/ambiance/AmbianceController.h"
#include "game/ambiance/AmbianceSpecialColor.h"
#include "game/debug/SpecialMaterialTint.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Ambiance;

// One theme that colours Ground (with a fire variant) and leaves Trim to its reference.
class SpecialMaterialTintTest : public SceneFixture {
 protected:
  // The node is inactive while the component is added, so the controller wakes only after
  // ambiancesDef is set. Index 0 without fire is then applied as the starting state.
  SpecialMaterialTintTest() : lit(*Shader::Find("Lit")), groundRef(lit), trimRef(lit) {
    trimRef.SetColorMain(kTrimOwn);
    theme.SetIdentity("Theme", "ambiance/Theme");
    theme.specialColors = {{"Ground", kGroundTheme, {}, {}, nullptr}};
    fire.SetIdentity("ThemeFire", "ambiance/ThemeFire");
    fire.specialColors = {{"Ground", kGroundFire, {}, {}, nullptr}};
    theme.fireAmbiance = &fire;
    defs.ambiances = {&theme};
    defs.specialsMatRef = {{"Ground", &groundRef}, {"Trim", &trimRef}};
    Node* n = MakeNode("Ambiance");
    n->SetActive(false);
    controller = n->AddComponent<AmbianceController>();
    controller->ambiancesDef = &defs;
    n->SetActive(true);
    controller->SetAmbianceIndex(0, false);
  }
  // Reads the controller's copy, not the reference material the copy was made from.
  Color MainOf(const char* id) const { return controller->GetSpecialMat(id)->GetColorMain(); }

  static constexpr Color kGroundTheme{0.2f, 0.4f, 0.6f, 1};
  static constexpr Color kGroundFire{0.9f, 0.3f, 0.1f, 1};
  static constexpr Color kTrimOwn{0.5f, 0.5f, 0.1f, 1};
  static constexpr Color kPink{1, 0.4f, 0.7f, 1};
  const Shader& lit;
  Material groundRef;
  Material trimRef;
  AmbianceDef theme;
  AmbianceDef fire;
  AmbiancesDef defs;
  AmbianceController* controller = nullptr;
};

TEST_F(SpecialMaterialTintTest, RecoloursTheSharedCopyLiveAndPutsTheThemesColourBack) {
  Node* n = MakeNode("Floor");
  auto* floor = n->AddComponent<MeshRenderer>();
  n->AddComponent<AmbianceSpecialColor>()->id = "Ground";
  // AmbianceSpecialColor needs a frame to put the controller's material on the renderer.
  Step();
  ASSERT_EQ(floor->SharedMaterials().at(0), controller->GetSpecialMat("Ground"));

  ASSERT_TRUE(SpecialMaterialTint::Set(*controller, "Ground", kPink));
  EXPECT_EQ(floor->SharedMaterials().at(0)->GetColorMain(), kPink) << "every renderer showing it changes";
  // Still white although the theme and the tint have both coloured Ground by now: both write to
  // the copy.
  EXPECT_EQ(groundRef.GetColorMain(), Color::White()) << "the designer's reference is left alone";
  ASSERT_TRUE(SpecialMaterialTint::Reset(*controller, "Ground"));
  EXPECT_EQ(MainOf("Ground"), kGroundTheme);

  controller->SetAmbianceIndex(0, true);
  SpecialMaterialTint::Set(*controller, "Ground", kPink);
  SpecialMaterialTint::Reset(*controller, "Ground");
  // Reset follows the variant in use, so on a fire run it gives 0.9, 0.3, 0.1 and not the base
  // theme's 0.2, 0.4, 0.6.
  EXPECT_EQ(MainOf("Ground"), kGroundFire) << "the variant applied, on a fire run";

  SpecialMaterialTint::Set(*controller, "Trim", kPink);
  ASSERT_TRUE(SpecialMaterialTint::Reset(*controller, "Trim"));
  EXPECT_EQ(MainOf("Trim"), kTrimOwn) << "a theme naming no colour leaves the reference's";

  // An id without a special material makes both calls return false.
  EXPECT_FALSE(SpecialMaterialTint::Set(*controller, "Nope", kPink));
  EXPECT_FALSE(SpecialMaterialTint::Reset(*controller, "Nope"));
}

}  // namespace
