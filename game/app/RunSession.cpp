/*
 * Builds the systems of one run from the asset settings, then sets the loop's fixed step before
 * adding systems to it.
 */
#include "game/app/RunSession.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/EngineSettings.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/physics/PhysicsSettings.h"

RunSession::RunSession(const AssetDatabase& assets, const std::string& assetsDir, std::unique_ptr<RenderDevice> device,
                       AudioDeviceKind audioKind)
    : physics(scene, assets.Get<PhysicsSettings>("settings/PhysicsSettings")),
      navigation(assets.Get<NavigationSettings>("settings/NavigationSettings")),
      ui(assetsDir + "/fonts"),
      audio(audioKind),
      render(std::move(device)) {
  // Supplies the step values when the lookup below gives null.
  static const EngineSettings defaults;
  const auto* settings = assets.Get<EngineSettings>("settings/EngineSettings");
  if (!settings) settings = &defaults;
  loop.ConfigureFixedStep(settings->fixedDeltaTime, settings->maxFixedStepsPerFrame);
  loop.AddSystem(platform);
  loop.AddSystem(physics);
  loop.AddSystem(input);
  loop.AddSystem(ui);
  loop.AddSystem(audio);
  loop.AddSystem(animation);
  loop.AddSystem(render);
}
