#include "game/app/RunSession.h"

#include "engine/data/EngineSettings.h"

RunSession::RunSession(const EngineSettings& settings, std::unique_ptr<RenderDevice> device, AudioDeviceKind audioKind)
    : audio(audioKind), render(std::move(device)) {
  loop.ConfigureFixedStep(settings.fixedDeltaTime, settings.maxFixedStepsPerFrame);
  loop.AddSystem(platform);
  loop.AddSystem(input);
  loop.AddSystem(audio);
  loop.AddSystem(animation);
  loop.AddSystem(render);
}
