// The heap allocations of the real game under the autoplay bot, frame by frame: the game's
// own runner plays headless (by default seed 1, 54 000 frames, in a fresh data folder) and
// every frame is counted as steady wave play or as what else it was (see FrameClassifier).
// Prints the game's summary line, then one JSON line of figures. Every heap allocation of
// the process is counted (malloc and friends too). With --stacks N, the N commonest call
// stacks of each kind of frame that allocated go to stderr.
//
//   bench_steady_play [--stacks N] [gale options...]
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/game/AllocationStacks.h"
#include "bench/game/FrameClassifier.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "game/RegisterGameTypes.h"
#include "game/app/CommandLine.h"
#include "game/app/GameRunner.h"
#include "game/app/RunSession.h"
#include "game/debug/DebugPanel.h"
#include "tools/autoplay/AutoplayBot.h"

namespace {

struct Tally {
  long long frames = 0;
  long long allocations = 0;
  long long allocating = 0;  // frames that allocated at all
};

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  for (const auto& a : args) {
    if (a == flag) return true;
  }
  return false;
}

double PerFrame(const Tally& t) { return t.frames ? static_cast<double>(t.allocations) / static_cast<double>(t.frames) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::size_t stacks = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--stacks" && i + 1 < argc) {
      stacks = static_cast<std::size_t>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      args.emplace_back(argv[i]);
    }
  }
  for (const char* flag : {"--headless", "--autoplay"}) {
    if (!Has(args, flag)) args.emplace_back(flag);
  }
  if (!Has(args, "--seed")) args.insert(args.end(), {"--seed", "1"});
  if (!Has(args, "--frames")) args.insert(args.end(), {"--frames", "54000"});
  std::filesystem::path freshDir;
  if (!Has(args, "--data-dir")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "steady_play.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("steady_play: no temporary data folder");
      return 1;
    }
    freshDir = pattern;
    args.insert(args.end(), {"--data-dir", pattern});
  }

  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(args, options, error)) {
    Log::Error(error);
    return 2;
  }
  RegisterGameTypes();

  std::unique_ptr<FrameClassifier> classifier;
  std::optional<AllocationStacks> catcher;
  std::map<std::string, Tally> kinds;
  long long last = 0;
  GameRunner runner(std::move(options), [&](RunSession& run) {
    AutoplayBot::AddTo(run.scene, run.input);
    classifier = std::make_unique<FrameClassifier>(run.scene, run.navigation);
    if (stacks > 0) catcher.emplace();
    last = AllocationCount();
  });
  runner.SetDebugPanel([](RunSession& run, const CommandLine& cl) {
    DebugPanel::AddTo(run.scene.Root(), DebugPanelOptions{cl.cohort, cl.currency, cl.drawColliders, cl.drawNavMesh});
  });
  runner.SetFrameHook([&](RunSession&) {
    const long long made = AllocationCount() - last;
    const char* kind = classifier->Classify();
    Tally& t = kinds[kind];
    t.frames += 1;
    t.allocations += made;
    t.allocating += made > 0 ? 1 : 0;
    if (catcher) catcher->EndFrame(kind, made);
    last = AllocationCount();  // what the tally itself allocates is not the game's
  });
  const int code = runner.Run();
  if (!freshDir.empty()) std::filesystem::remove_all(freshDir);
  if (code != 0) return code;

  Tally steady = kinds[FrameClassifier::STEADY], other;
  std::string byKind;
  for (const auto& [kind, t] : kinds) {
    if (kind == FrameClassifier::STEADY) continue;
    other.frames += t.frames;
    other.allocations += t.allocations;
    other.allocating += t.allocating;
    byKind += fmt::format(R"({}"{}":{{"frames":{},"allocs":{},"allocating_frames":{}}})", byKind.empty() ? "" : ",",
                          kind, t.frames, t.allocations, t.allocating);
  }
  std::printf(
      R"({"steady_frames":%lld,"other_frames":%lld,"allocs_per_steady_frame":%.4f,"allocs_per_other_frame":%.2f,)"
      R"("steady_frames_allocating":%lld,"other_frames_allocating":%lld,"steady_allocs":%lld,"other_allocs":%lld,)"
      R"("other":{%s}})"
      "\n",
      steady.frames, other.frames, PerFrame(steady), PerFrame(other), steady.allocating, other.allocating,
      steady.allocations, other.allocations, byKind.c_str());
  if (catcher) {
    for (const auto& [kind, t] : kinds) std::fputs(catcher->Report(kind, stacks).c_str(), stderr);
  }
  return 0;
}
