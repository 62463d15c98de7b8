/*
 * Checks that an animation track on a material property writes to the animated renderer's own copy
 * of the material. A controller plays a clip that drives the property, then moves to a clip
 * without tracks, and the property must fall back to its value from before.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

class AnimatedMaterialTest : public AnimFixture {};

TEST_F(AnimatedMaterialTest, ClipTracksRecolourOnlyThisRendererAndReturnToRest) {
  RegisterRenderTypes();
  // Both keys hold 0.75, so the expected value does not depend on how far a step advances the
  // clip. The path "Gauge" is looked up below the node that carries the animator.
  Load({{"anim/clips/Charge", R"({ "$type": "AnimationClip", "length": 1, "tracks": [
          { "path": "Gauge", "property": "float", "name": "_FireRatio", "value": [[0, 0.75], [1, 0.75]] } ] })"},
        {"anim/clips/Idle", R"({ "$type": "AnimationClip", "length": 1, "tracks": [] })"},
        {"anim/controllers/Gauge", R"({ "$type": "AnimatorController", "parameters": [ { "name": "Calm", "type": "bool" } ],
           "states": [ { "name": "Charge", "clip": "anim/clips/Charge",
                         "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Calm" } ] } ] },
                       { "name": "Idle", "clip": "anim/clips/Idle" } ] })"}});
  Material shared(*Shader::Find("Gauge"));
  shared.SetFloat("_FireRatio", 0.1f);
  Node* weapon = MakeNode("Weapon");
  auto* gauge = MakeNode("Gauge", weapon)->AddComponent<MeshRenderer>();
  gauge->SetSharedMaterial(&shared);
  auto* other = MakeNode("Other")->AddComponent<MeshRenderer>();
  other->SetSharedMaterial(&shared);
  auto* animator = weapon->AddComponent<Animator>();
  animator->SetController(&Get<AnimatorController>("anim/controllers/Gauge"));
  Step();
  EXPECT_FLOAT_EQ(gauge->GetMaterial().GetFloat("_FireRatio"), 0.75f);
  EXPECT_FLOAT_EQ(shared.GetFloat("_FireRatio"), 0.1f);
  EXPECT_FALSE(other->HasOwnMaterial(0));
  // Idle has no tracks, so nothing writes the ratio any more and the renderer has to return to 0.1
  // by itself, within this one step.
  animator->SetBool("Calm", true);
  Step();
  EXPECT_FLOAT_EQ(gauge->GetMaterial().GetFloat("_FireRatio"), 0.1f) << "back to the value before animation";
}

}  // namespace
