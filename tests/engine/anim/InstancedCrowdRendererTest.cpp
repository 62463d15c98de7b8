/*
 * Checks that crowds of instanced players are drawn with one call per part of each look, however
 * many members there are, and that looks which do not match their library are refused at load. The
 * players feed a batch that the shared animation manager holds for their library; a crowd renderer
 * turns that batch and a look into draws, which a render system on a null device counts. The
 * manager is one object for the whole process, so a test that turns instancing off has to turn it
 * on again. The two load tests use a database of their own and never step the loop.
 */
#include <gtest/gtest.h>

#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/anim/InstancedCrowdLook.h"
#include "engine/anim/InstancedCrowdRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/anim/AnimFixture.h"

namespace {

class InstancedCrowdRendererTest : public AnimFixture {
 protected:
  // The types must be registered before a test loads mesh, material or look files. The render
  // member is already constructed when this body runs, so it can be handed to the loop, and each
  // Step then draws as well.
  InstancedCrowdRendererTest() {
    RegisterRenderTypes();
    loop->AddSystem(render);
  }
  // Despite its name, lookParts is the whole text of the look asset. All files go through one Load
  // together, so the look and the extra files can refer to the rig, library, mesh and materials.
  void LoadCrowd(const char* lookParts, std::vector<std::pair<std::string, std::string>> more = {}) {
    std::vector<std::pair<std::string, std::string>> files{{"anim/rigs/Duo", R"({ "$type": "AnimationRig", "parts": [
            { "name": "Body", "position": [0, 1, 0] }, { "name": "Head", "parent": "Body", "position": [0, 1, 0] } ] })"},
          {"anim/clips/Bob", R"({ "$type": "AnimationClip", "length": 1, "loop": true, "tracks": [
            { "path": "Body", "property": "position", "y": [[0, 1], [1, 1]] } ] })"},
          {"anim/instanced/Duo", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Duo", "clips": [ "anim/clips/Bob" ] })"},
          {"render/Box", R"({ "$type": "Mesh", "parts": [ { "primitive": "Box" } ] })"},
          {"render/Red", R"({ "$type": "Material", "shader": "Lit", "color": "#E04040" })"},
          {"anim/instanced/DuoLook", lookParts}};
    files.insert(files.end(), more.begin(), more.end());
    Load(files);
  }
  // The players get a library but no look, so the renderer or the test has to supply one. Names
  // start again at Walker0 on each call, so a second call repeats them.
  void SpawnCrowd(int count) {
    const auto& library = Get<InstancedAnimationLibrary>("anim/instanced/Duo");
    for (int i = 0; i < count; ++i) {
      Node* n = MakeNode("Walker" + std::to_string(i));
      n->transform.SetLocalPosition({static_cast<float>(i), 0, 0});
      n->AddComponent<InstancedAnimationPlayer>()->SetLibrary(&library);
    }
  }
  RenderSystem render{CreateNullRenderDevice()};
};

TEST_F(InstancedCrowdRendererTest, OneCallPerPartWhateverTheCrowdSize) {
  LoadCrowd(R"({ "$type": "InstancedCrowdLook", "library": "anim/instanced/Duo", "parts": [
      { "part": "Body", "mesh": "render/Box", "material": "render/Red" },
      { "part": "Body/Head", "mesh": "render/Box", "material": "render/Red" } ] })");
  MakeNode("Camera")->AddComponent<Camera>();
  // The members have no look of their own, so the one set on the renderer is used for them.
  MakeNode("Crowd")->AddComponent<InstancedCrowdRenderer>()->look = &Get<InstancedCrowdLook>("anim/instanced/DuoLook");
  SpawnCrowd(10);
  Step(2);
  // Ten members with two parts each make 20 drawn instances in two calls. The figures are for one
  // frame, as they do not grow over the two steps.
  EXPECT_EQ(render.Stats().drawCalls, 2);
  EXPECT_EQ(render.Stats().renderers, 20);
  SpawnCrowd(300);
  Step(2);
  EXPECT_EQ(render.Stats().drawCalls, 2);
  // The crowd is now 310 strong, with two parts each: 620 instances, still in two calls.
  EXPECT_EQ(render.Stats().renderers, 620);
  InstancedAnimationManager::Instance().SetInstancingEnabled(false);
  Step(1);
  EXPECT_EQ(render.Stats().drawCalls, 0) << "the global switch hides the crowd";
  InstancedAnimationManager::Instance().SetInstancingEnabled(true);
}

TEST_F(InstancedCrowdRendererTest, PlayersOfOneLibraryInTwoLooksDrawInTheirOwnLooks) {
  // The red look covers only the Body while the blue one covers both parts, so the number of draws
  // and their instance counts differ between the looks.
  LoadCrowd(R"({ "$type": "InstancedCrowdLook", "library": "anim/instanced/Duo", "parts": [
      { "part": "Body", "mesh": "render/Box", "material": "render/Red" } ] })",
            {{"render/Blue", R"({ "$type": "Material", "shader": "Lit", "color": "#4040E0" })"},
             {"anim/instanced/DuoBlueLook", R"({ "$type": "InstancedCrowdLook", "library": "anim/instanced/Duo", "parts": [
                 { "part": "Body", "mesh": "render/Box", "material": "render/Blue" },
                 { "part": "Body/Head", "mesh": "render/Box", "material": "render/Blue" } ] })"}});
  const auto& red = Get<InstancedCrowdLook>("anim/instanced/DuoLook");
  const auto& blue = Get<InstancedCrowdLook>("anim/instanced/DuoBlueLook");
  SpawnCrowd(5);
  std::vector<InstancedAnimationPlayer*> players;
  // The crowd nodes are direct children of the scene root, so one level is enough; nodes without a
  // player are skipped.
  for (const auto& n : scene->Root().Children()) {
    if (auto* p = n->GetComponent<InstancedAnimationPlayer>()) players.push_back(p);
  }
  // The first two players become red and the other three blue.
  for (std::size_t i = 0; i < players.size(); ++i) players[i]->SetLook(i < 2 ? &red : &blue);
  // This renderer is given no look, so it draws the members of both looks, each in their own.
  auto* all = MakeNode("Crowds")->AddComponent<InstancedCrowdRenderer>();
  Step(1);
  std::vector<InstancedDraw> draws;
  all->AppendInstancedDraws(draws);
  ASSERT_EQ(draws.size(), 3u) << "one call per part of each look";
  int redCount = 0, blueCount = 0;
  // Draws are told apart by their material pointer, and the conditional picks which counter the
  // instance count is added to.
  for (const InstancedDraw& d : draws) (d.material == red.parts[0].material ? redCount : blueCount) += d.count;
  EXPECT_EQ(redCount, 2);
  EXPECT_EQ(blueCount, 6) << "three blue members, two parts each";
  // A renderer given a look draws only that look's members.
  draws.clear();
  auto* onlyRed = MakeNode("Red")->AddComponent<InstancedCrowdRenderer>();
  onlyRed->look = &red;
  // AppendInstancedDraws adds to the list it is given, hence the clear above. No Step is needed,
  // as the batch from the last one is still there.
  onlyRed->AppendInstancedDraws(draws);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].count, 2);
}

TEST_F(InstancedCrowdRendererTest, ALookNamingAnUnknownPartFailsToLoad) {
  // A separate database keeps the expected errors apart from the fixture's own assets.
  AssetDatabase fresh;
  std::vector<std::pair<std::string, std::string>> files{
      {"anim/rigs/Duo", R"({ "$type": "AnimationRig", "parts": [ { "name": "Body" } ] })"},
      {"anim/instanced/Duo", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Duo", "clips": [] })"},
      {"render/Box", R"({ "$type": "Mesh", "parts": [ { "primitive": "Box" } ] })"},
      {"render/Red", R"({ "$type": "Material", "shader": "Lit" })"},
      {"anim/instanced/DuoLook", R"({ "$type": "InstancedCrowdLook", "library": "anim/instanced/Duo", "parts": [
          { "part": "Tail", "mesh": "render/Box", "material": "render/Red" } ] })"}};
  EXPECT_FALSE(fresh.LoadTexts(files));
  bool named = false;
  for (const auto& e : fresh.Errors()) {
    // The message gives the file, the JSON path of the faulty value and what was expected. Other
    // errors may stand beside it; one exact match is enough.
    named = named || e == "anim/instanced/DuoLook.json: $.parts[0].part: expected a part of the rig Duo, no part \"Tail\"";
  }
  EXPECT_TRUE(named) << (fresh.Errors().empty() ? "" : fresh.Errors().front());
}

TEST_F(InstancedCrowdRendererTest, APlayerWithALookOverAnotherLibraryFailsToLoad) {
  AssetDatabase fresh;
  // Both libraries use the same rig, so the look's part names are valid. What is refused is that
  // the look belongs to a different library object than the player's.
  std::vector<std::pair<std::string, std::string>> files{
      {"anim/rigs/Duo", R"({ "$type": "AnimationRig", "parts": [ { "name": "Body" } ] })"},
      {"anim/instanced/Duo", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Duo", "clips": [] })"},
      {"anim/instanced/Other", R"({ "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Duo", "clips": [] })"},
      {"render/Box", R"({ "$type": "Mesh", "parts": [ { "primitive": "Box" } ] })"},
      {"render/Red", R"({ "$type": "Material", "shader": "Lit" })"},
      {"anim/instanced/OtherLook", R"({ "$type": "InstancedCrowdLook", "library": "anim/instanced/Other", "parts": [
          { "part": "Body", "mesh": "render/Box", "material": "render/Red" } ] })"},
      {"templates/Walker", R"({ "$type": "Template", "root": { "name": "Walker", "components": [
          { "$type": "InstancedAnimationPlayer", "library": "anim/instanced/Duo", "look": "anim/instanced/OtherLook" } ] } })"}};
  EXPECT_FALSE(fresh.LoadTexts(files));
  const std::string expected =
      "templates/Walker.json: $.root.components[0].look: expected a look over the library Duo, OtherLook is over Other";
  // On failure the first reported error is printed, with a guard because front() must not be
  // called on an empty list.
  EXPECT_NE(std::find(fresh.Errors().begin(), fresh.Errors().end(), expected), fresh.Errors().end())
      << (fresh.Errors().empty() ? "" : fresh.Errors().front());
}

}  // namespace
