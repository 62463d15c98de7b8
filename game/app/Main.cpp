/*
 * Turns the command line into an exit code: a parse error, help or version ends the process early,
 * and otherwise GameRunner decides the result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/RegisterGameTypes.h"
#include "game/app/CommandLine.h"
#include "game/app/GameRunner.h"
#include "game/app/LaunchClock.h"
#include "game/app/RunSession.h"
#include "game/app/VersionUtils.h"
#include "game/debug/DebugPanel.h"
#include "tools/autoplay/AutoplayBot.h"

int main(int argc, char** argv) {
  LaunchClock::Mark();
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    Log::Error(error);
    // A bad command line exits with 2, before game types are registered or a runner exists.
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::HelpText(), stdout);
    return 0;
  }
  if (options.version) {
    const Toolkit::VersionData& version = Toolkit::VersionUtils::GetVersionData();
    std::printf("Gale %s (%s)\n", version.GetVersionLongName().c_str(), version.GetSourceVersion().c_str());
    return 0;
  }
  RegisterGameTypes();
  // options is moved from here and must not be read afterwards; the panel hook takes its flags
  // from the CommandLine passed to it.
  GameRunner runner(std::move(options), [](RunSession& run) { AutoplayBot::AddTo(run.scene, run.input); });
  runner.SetDebugPanel([](RunSession& run, const CommandLine& cl) {
    DebugPanel::AddTo(run.scene.Root(), DebugPanelOptions{cl.cohort, cl.currency, cl.drawColliders, cl.drawNavMesh});
  });
  return runner.Run();
}
