/*
 * Covers materials from property lookup to loading from text. A material answers from its own
 * values first and from the shader's defaults otherwise, and its keywords combine with the global
 * ones into a mask that picks the shader variant. Renderers point at a shared material until
 * GetMaterial gives them a copy of their own. The loading test builds the same objects through the
 * asset database and checks the error for an unknown shader.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/support/SceneFixture.h"

TEST(MaterialTest, HasPropertyAnswersWhatTheShaderDeclares) {
  struct Case {
    const char* shader;
    const char* property;
    bool has;
  };
  const Case cases[] = {
      {"Lit", "_Color", true},          {"Lit", "_EmissionColor", true}, {"Lit", "_ColorAdd", true},
      {"Lit", "_TintColor", false},     {"Lit", "_FireRatio", false},    {"Particles", "_TintColor", true},
      {"Particles", "_Color", false},   {"Gauge", "_FireRatio", true},   {"Unlit", "_EmissionColor", false},
  };
  for (const Case& c : cases) {
    const Shader* s = Shader::Find(c.shader);
    // Has to stop the test here, since the next line dereferences the pointer.
    ASSERT_NE(s, nullptr) << c.shader;
    Material m(*s);
    EXPECT_EQ(m.HasProperty(c.property), c.has) << c.shader << " " << c.property;
  }
}

TEST(MaterialTest, UnsetPropertiesReadAsShaderDefaultsAndSetOnesAsSet) {
  Material m(*Shader::Find("Gauge"));
  EXPECT_EQ(m.GetFloat("_FireRatio"), 0.0f);
  EXPECT_EQ(m.GetColorMain(), Color::White());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
  m.SetFloat("_FireRatio", 0.75f);
  // Names and ids reach the same value: this one is set by id and read by name below, and the
  // ratio the other way round. SetColorMain likewise writes "_Color".
  m.SetColor(Shader::PropertyToID("_EmissionColor"), Color::Red());
  m.SetColorMain(Color::Blue());
  EXPECT_EQ(m.GetFloat(Shader::PropertyToID("_FireRatio")), 0.75f);
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Red());
  EXPECT_EQ(m.GetColor("_Color"), Color::Blue());
  // Kept although the shader ignores it.
  m.SetColor("_Unknown", Color::Green());
  EXPECT_FALSE(m.HasProperty("_Unknown"));
  EXPECT_EQ(m.GetColor("_Unknown"), Color::Green());
}

TEST(MaterialTest, LocalAndGlobalKeywordsPickTheVariant) {
  // Global keywords outlive a test, and one left on by earlier code would make the zero mask below
  // fail.
  Shader::DisableAllKeywords();
  Material lit(*Shader::Find("Lit"));
  Material particles(*Shader::Find("Particles"));
  EXPECT_EQ(lit.VariantMask(), 0u);
  lit.EnableKeyword("_EMISSION");
  // Enabled twice to show that a keyword is kept once: the list has one entry, and a single
  // disable at the end clears it.
  lit.EnableKeyword("_EMISSION");
  EXPECT_TRUE(lit.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(lit.Keywords().size(), 1u);
  // Each keyword the shader knows has a bit position, and the mask has that bit set: position 0
  // would give 1, position 2 would give 4.
  EXPECT_EQ(lit.VariantMask(), 1u << Shader::Find("Lit")->KeywordBit("_EMISSION"));

  // The version is only compared for being different; the test does not rely on how far it moves.
  const unsigned before = Shader::GlobalKeywordVersion();
  Shader::EnableKeyword("DEPTH_PASS");
  EXPECT_TRUE(Shader::IsKeywordEnabled("DEPTH_PASS"));
  EXPECT_NE(Shader::GlobalKeywordVersion(), before);
  EXPECT_NE(particles.VariantMask(), 0u) << "a global keyword reaches shaders that have the variant";
  EXPECT_FALSE(particles.IsKeywordEnabled("DEPTH_PASS")) << "but is not a local keyword";
  Shader::DisableKeyword("DEPTH_PASS");
  EXPECT_EQ(particles.VariantMask(), 0u);
  lit.DisableKeyword("_EMISSION");
  EXPECT_EQ(lit.VariantMask(), 0u);
}

TEST(MaterialTest, CopiesAreIndependentAndKeepValues) {
  Material ref(*Shader::Find("Lit"));
  ref.SetIdentity("Ground", "render/Ground");
  ref.SetColorMain(Color::Red());
  Material copy(ref);
  copy.SetName(ref.Name() + "_floor");
  EXPECT_EQ(copy.GetColorMain(), Color::Red());
  // A copy takes over values but gets an id of its own, so the two still count as different
  // materials.
  EXPECT_NE(copy.Id(), ref.Id());
  copy.SetColorMain(Color::Green());
  EXPECT_EQ(ref.GetColorMain(), Color::Red());
  EXPECT_EQ(copy.Name(), "Ground_floor");
}

class RendererMaterialTest : public SceneFixture {};

TEST_F(RendererMaterialTest, SharedMaterialChangesEveryUserAndOwnCopyOnlyOne) {
  Material shared(*Shader::Find("Lit"));
  shared.SetColorMain(Color::Red());
  auto* a = MakeNode("A")->AddComponent<MeshRenderer>();
  auto* b = MakeNode("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);

  // The first call makes the copy, later ones return the same object. The reference is good until
  // the slot gets a new shared material, as happens further down, so it is not used after that.
  Material& own = a->GetMaterial();
  EXPECT_TRUE(a->HasOwnMaterial(0));
  EXPECT_EQ(&a->GetMaterial(), &own) << "the copy is made once";
  EXPECT_EQ(own.GetColorMain(), Color::Red());
  own.SetColorMain(Color::Blue());
  EXPECT_EQ(shared.GetColorMain(), Color::Red());
  EXPECT_EQ(b->SharedMaterial(), &shared);

  shared.SetColorMain(Color::Green());
  EXPECT_EQ(b->SharedMaterial()->GetColorMain(), Color::Green());
  EXPECT_EQ(a->SharedMaterial()->GetColorMain(), Color::Blue()) << "the copy no longer follows the shared one";

  // A new shared material replaces the copy; the next GetMaterial copies the new one.
  Material other(*Shader::Find("Unlit"));
  a->SetSharedMaterial(0, &other);
  EXPECT_FALSE(a->HasOwnMaterial(0));
  EXPECT_EQ(&a->GetMaterial().GetShader(), Shader::Find("Unlit"));
}

TEST_F(RendererMaterialTest, SlotsGrowAndEmptySlotCopiesTheDefaultShader) {
  auto* r = MakeNode("R")->AddComponent<MeshRenderer>();
  Material m;
  // Setting slot 2 on a renderer without materials grows the list to three and leaves slots 0 and
  // 1 null.
  r->SetSharedMaterial(2, &m);
  ASSERT_EQ(r->MaterialCount(), 3);
  EXPECT_EQ(r->SharedMaterials()[0], nullptr);
  // Asking for an own material in a null slot does not fail: with nothing to copy, it gets one
  // with the default shader.
  EXPECT_EQ(&r->GetMaterial(0).GetShader(), &Shader::Default());
}

TEST(MaterialLoadTest, DesignerMaterialLoadsAndABadShaderNameIsAnError) {
  // Types are registered before loading because the texts name them in "$type".
  RegisterDataTypes();
  RegisterRenderTypes();
  AssetDatabase db;
  // The material is listed before the texture it refers to, and the reference must resolve all the
  // same; the width of 8 checked below comes from that texture.
  ASSERT_TRUE(db.LoadTexts({{"render/Glow", R"({"$type": "Material", "shader": "Lit", "color": "#FF0000",
      "colors": {"_EmissionColor": [1, 0.5, 0]}, "keywords": ["_EMISSION"], "mainTexture": "render/Dots"})"},
                            {"render/Dots", R"({"$type": "Texture", "generator": "radial", "size": 8})"}}))
      << (db.Errors().empty() ? "" : db.Errors()[0]);
  const auto* m = db.Get<Material>("render/Glow");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetColorMain(), Color::Red());
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(1, 0.5f, 0));
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  ASSERT_NE(m->MainTexture(), nullptr);
  EXPECT_EQ(m->MainTexture()->Width(), 8);

  // A second database keeps this failure apart from the errors of the first.
  AssetDatabase bad;
  EXPECT_FALSE(bad.LoadTexts({{"render/Bad", R"({"$type": "Material", "shader": "Litt"})"}}));
  ASSERT_FALSE(bad.Errors().empty());
  EXPECT_NE(bad.Errors()[0].find("render/Bad"), std::string::npos) << bad.Errors()[0];
  // The quotes are part of the search: the misspelt name in quotes does not contain "Lit" with its
  // closing quote, so a match means the correct name was listed.
  EXPECT_NE(bad.Errors()[0].find("\"Lit\""), std::string::npos) << "names the known shaders: " << bad.Errors()[0];
}
