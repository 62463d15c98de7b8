#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/Template.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ShippedAssets.h"

// The shipped test scene and the render assets it uses load strictly and draw a crowd of
// renderers in a handful of calls.
class RenderTestSceneTest : public RenderFixture {};

TEST_F(RenderTestSceneTest, LoadsAndDrawsInstanced) {
  RegisterDataTypes();
  RegisterRenderTypes();
  std::vector<std::pair<std::string, std::string>> files = ShippedTexts("render");
  files.emplace_back("scenes/RenderTest", ShippedText("scenes/RenderTest"));
  AssetDatabase db;
  ASSERT_TRUE(db.LoadTexts(files)) << db.Errors().front();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  camera->SetEnabled(false);  // the scene brings its own
  const auto* sceneAsset = db.Get<SceneAsset>("scenes/RenderTest");
  ASSERT_NE(sceneAsset, nullptr);
  for (const auto& r : sceneAsset->Roots()) Instantiate(*r, &scene->Root());
  Step(30);
  const RenderStats& s = render.Stats();
  EXPECT_GT(s.renderers, 200);
  EXPECT_LT(s.drawCalls, 20);
  EXPECT_GT(s.particles, 50);
}
