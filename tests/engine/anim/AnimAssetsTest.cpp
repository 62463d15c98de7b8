/*
 * Checks the loader of animation data from both sides. The first test feeds it small broken assets
 * and expects a message with the file, the JSON path and what was expected there. The second loads
 * the shipped animation and render data together, looks up the parameters and clips it expects by
 * name, and then makes a character built from the shipped rig walk. Both rest on the asset
 * database: a fresh one for each broken case, the fixture's own for the shipped data.
 */
#include <gtest/gtest.h>

#include "engine/anim/InstancedAnimationLibrary.h"
#include "engine/data/Json.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/ShippedAssets.h"

namespace {

class AnimAssetsTest : public AnimFixture {};

TEST_F(AnimAssetsTest, BrokenDesignerDataNamesFilePathAndWhatWasExpected) {
  // Loaded as anim/Spare beside every case. It moves a part named "Arm", which the small rig below
  // lacks, and no state of anim/Base plays it; the override case and the instanced case need
  // exactly that.
  const std::string clip = R"({ "$type": "AnimationClip", "length": 1, "tracks": [
      { "path": "Arm", "property": "rotation", "x": [[0, 0], [1, 90]] } ] })";
  // what labels the case in a failure, json is the broken asset and error is the whole message
  // expected for it.
  struct Case {
    const char* what;
    std::string json;
    std::string error;
  };
  // Each asset has one fault, so the message can be predicted to the letter. The path in it counts
  // from 0: the second of two states named "A" is reported at states[1], because the first use of
  // a name is valid. In the event case the time 0.75 lies beyond the length 0.5, and both numbers
  // appear in the message with six decimals.
  const Case cases[] = {
      {"transition to a state that does not exist",
       R"({ "$type": "AnimatorController", "parameters": [ { "name": "Go", "type": "trigger" } ],
            "states": [ { "name": "Idle", "transitions": [ { "to": "Run", "conditions": [ { "parameter": "Go" } ] } ] } ] })",
       "anim/T.json: $.states[0].transitions[0].to: expected the name of a state, no state \"Run\""},
      {"condition on an undeclared parameter",
       R"({ "$type": "AnimatorController", "states": [ { "name": "Idle" } ],
            "anyStateTransitions": [ { "to": "Idle", "conditions": [ { "parameter": "Jump" } ] } ] })",
       "anim/T.json: $.anyStateTransitions[0].conditions[0].parameter: expected the name of a parameter, no parameter \"Jump\""},
      {"mode that does not fit the parameter's type",
       R"({ "$type": "AnimatorController", "parameters": [ { "name": "Speed", "type": "float" } ],
            "states": [ { "name": "Idle", "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Speed", "mode": "if" } ] } ] } ] })",
       "anim/T.json: $.states[0].transitions[0].conditions[0].mode: expected \"greater\" or \"less\" for a float parameter, got \"if\""},
      {"transition that would fire on every frame",
       R"({ "$type": "AnimatorController", "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] })",
       "anim/T.json: $.states[0].transitions[0]: expected conditions or an exit time: this transition would fire on every frame"},
      {"speed parameter that is not a float",
       R"({ "$type": "AnimatorController", "parameters": [ { "name": "On", "type": "bool" } ],
            "states": [ { "name": "A", "speedParameter": "On" } ] })",
       "anim/T.json: $.states[0].speedParameter: expected the name of a float parameter, got \"On\""},
      {"unknown parameter type",
       R"({ "$type": "AnimatorController", "parameters": [ { "name": "N", "type": "int" } ], "states": [ { "name": "A" } ] })",
       "anim/T.json: $.parameters[0].type: expected one of \"float\" \"bool\" \"trigger\", got \"int\""},
      {"state named twice", R"({ "$type": "AnimatorController", "states": [ { "name": "A" }, { "name": "A" } ] })",
       "anim/T.json: $.states[1].name: expected a unique state name, \"A\" is used twice"},
      {"event after the clip's end",
       R"({ "$type": "AnimationClip", "length": 0.5, "events": [ { "time": 0.75, "functionName": "AttackDone" } ] })",
       "anim/T.json: $.events[0].time: expected a time from 0 to the clip's length 0.500000, got 0.750000"},
      {"track with curves of another property",
       R"({ "$type": "AnimationClip", "tracks": [ { "path": "Arm", "property": "color", "name": "_Color", "x": [[0, 1]] } ] })",
       "anim/T.json: $.tracks[0]: expected keys in \"r\", \"g\", \"b\" or \"a\" only for a \"color\" track"},
      {"override of a clip the controller never plays",
       R"({ "$type": "AnimatorOverrideController", "controller": "anim/Base",
            "overrides": [ { "original": "anim/Spare", "override": "anim/Spare" } ] })",
       "anim/T.json: $.overrides[0].original: expected a clip that a state of anim/Base plays, anim/Spare is not one"},
      {"rig part under a parent listed later",
       R"({ "$type": "AnimationRig", "parts": [ { "name": "Head", "parent": "Body" }, { "name": "Body" } ] })",
       "anim/T.json: $.parts[0].parent: expected the name of a part listed before this one, got \"Body\""},
      {"instanced clip animating a node the rig lacks",
       R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/Rig", "clips": [ "anim/Spare" ] })",
       "anim/T.json: $.clips[0]: expected clips that animate parts of anim/Rig, anim/Spare animates \"Arm\""},
  };
  for (const Case& c : cases) {
    // A new database for each case, so neither assets nor messages of an earlier case can satisfy
    // the check of a later one.
    AssetDatabase fresh;
    // The three helper assets are the same each time; only anim/T changes, which is why every
    // expected message starts with "anim/T.json". Cases that refer to no other asset simply ignore
    // the helpers.
    const bool ok = fresh.LoadTexts({{"anim/Spare", clip},
                                     {"anim/Base", R"({ "$type": "AnimatorController", "states": [ { "name": "A" } ] })"},
                                     {"anim/Rig", R"({ "$type": "AnimationRig", "parts": [ { "name": "Body" } ] })"},
                                     {"anim/T", c.json}});
    EXPECT_FALSE(ok) << c.what;
    const auto& errors = fresh.Errors();
    // The message must match in full but may stand anywhere in the list, so further messages
    // caused by the same fault do not fail the case. A failure prints only the first one, and the
    // empty check keeps front() from being called on an empty list.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
        << c.what << "\n  got: " << (errors.empty() ? std::string("no error") : errors.front());
  }
}

// The shipped designer data of this module, as the game reads it.
TEST_F(AnimAssetsTest, ShippedAnimationDataLoadsAndFitsTheCharacters) {
  // With the meshes and materials the crowd looks draw with.
  RegisterRenderTypes();
  std::vector<std::pair<std::string, std::string>> files = ShippedTexts("anim");
  // Stops here when no shipped file was found; the lookups below would otherwise fail one by one
  // and hide the real cause.
  ASSERT_FALSE(files.empty());
  const std::vector<std::pair<std::string, std::string>> render = ShippedTexts("render");
  files.insert(files.end(), render.begin(), render.end());
  // Both sets go in with one call, so references from the animation data to render assets can be
  // resolved within the same load.
  Load(files);

  const auto& character = Get<AnimatorController>("anim/controllers/Character");
  // These names are looked up by hash, so a parameter renamed in the data would not break the
  // build; this loop is what notices it. A result of 0 or more counts as found, since 0 is a valid
  // index.
  for (const char* p : {"WalkSpeed", "RiseSpeed", "Fallen", "SOS", "Dying", "Reset", "Won", "Attack"}) {
    EXPECT_GE(character.FindParameter(Animator::StringToHash(p)), 0) << p;
  }
  const auto& menu = Get<AnimatorController>("anim/controllers/Menu");
  EXPECT_GE(menu.FindParameter(Animator::StringToHash("Show")), 0);
  EXPECT_GE(menu.FindParameter(Animator::StringToHash("Hide")), 0);
  const auto& crowd = Get<InstancedAnimationLibrary>("anim/instanced/Humanoid");
  EXPECT_TRUE(crowd.IsBaked());
  // The crowd library is a separate asset from the character's controller, so its walk clip is
  // checked on its own.
  EXPECT_GE(crowd.FindClip("Walk"), 0);

  // A character built from the rig walks with its legs swinging.
  Node* hero = MakeNode("Hero");
  Get<AnimationRig>("anim/rigs/Humanoid").BuildNodes(*hero);
  auto* anim = hero->AddComponent<Animator>();
  anim->SetController(&character);
  // Set before stepping; the walk state and the swinging leg checked below are expected at this
  // speed.
  anim->SetFloat("WalkSpeed", 1.0f);
  Step(10);
  EXPECT_TRUE(anim->IsInState("Walk"));
  // Squaring drops the sign, so a swing either way counts: more than 1e-4 here means that x is
  // further than 0.01 from zero.
  EXPECT_GT(hero->Find("LegL")->transform.LocalRotation().x * hero->Find("LegL")->transform.LocalRotation().x, 1e-4f);
  // Any logged line fails the test. front() runs only when the check fails, and then the list has
  // at least one line.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
