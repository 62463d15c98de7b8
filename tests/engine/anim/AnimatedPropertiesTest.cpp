/*
 * Checks that clips can drive named floats and colours on a component of the animated node, and
 * that the values go back when a state without those tracks takes over. A fake material stores
 * what the animator writes, so the test reads the results straight from its maps.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimatedPropertyTarget.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

// Stands in for a renderer's material: named values clips can animate.
class FakeMaterial : public Behaviour, public AnimatedPropertyTarget {
 public:
  // The rest values differ from what the clip writes (0.25 against 1, white against no green), so
  // both the drive and the return show.
  std::map<std::string, float> floats{{"_Dissolve", 0.25f}};
  std::map<std::string, Color> colors{{"_Color", Color::White()}};
  void SetAnimatedFloat(const std::string& name, int, float v) override { floats[name] = v; }
  void SetAnimatedColor(const std::string& name, int, Color c) override { colors[name] = c; }
  // at() throws for a name that was never set, so a misspelt property fails loudly where
  // operator[] would add a zero.
  float GetAnimatedFloat(const std::string& name, int) const override { return floats.at(name); }
  Color GetAnimatedColor(const std::string& name, int) const override { return colors.at(name); }
};

class AnimatedPropertiesTest : public AnimFixture {};

TEST_F(AnimatedPropertiesTest, FloatAndColourTracksDriveTheNodesPropertyTargetAndReturnToRest) {
  // Flash holds its values constant, so the time within the clip does not matter. Calm moves only
  // the root (the empty path) and has no track for Mesh.
  Load({{"anim/clips/Flash", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "Mesh", "property": "float", "name": "_Dissolve", "value": [[0, 1], [1, 1]] },
          { "path": "Mesh", "property": "color", "name": "_Color", "g": [[0, 0], [1, 0]] } ] })"},
        {"anim/clips/Calm", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "", "property": "position", "y": [[0, 1], [1, 1]] } ] })"},
        {"anim/controllers/Flash", R"({ "$type": "AnimatorController", "parameters": [ { "name": "Calm", "type": "bool" } ],
           "states": [ { "name": "Flash", "clip": "anim/clips/Flash",
                         "transitions": [ { "to": "Calm", "conditions": [ { "parameter": "Calm" } ] } ] },
                       { "name": "Calm", "clip": "anim/clips/Calm" } ] })"}});
  Node* root = MakeNode("Enemy");
  auto* mat = MakeNode("Mesh", root)->AddComponent<FakeMaterial>();
  auto* a = root->AddComponent<Animator>();
  a->SetController(&Get<AnimatorController>("anim/controllers/Flash"));
  Step();
  EXPECT_FLOAT_EQ(mat->floats["_Dissolve"], 1.0f);
  EXPECT_EQ(mat->colors["_Color"], (Color{1, 0, 1, 1}));  // only green is animated
  a->SetBool("Calm", true);
  Step();
  // Nothing in Calm writes these values, so 0.25 can only come from the rest value being restored.
  EXPECT_FLOAT_EQ(mat->floats["_Dissolve"], 0.25f);
  EXPECT_EQ(mat->colors["_Color"], Color::White());
}

}  // namespace
