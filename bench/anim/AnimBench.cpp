// Animation costs per character for a crowd: instanced walkers stepped by the manager (the
// crowd path), and node-tree characters with full state machines (player, followers, menus).
// Ends with one JSON line: us_per_character_500 is the instanced crowd's headline figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedAnimationPlayer.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Json.h"

namespace {

// Both benchmarks advance by this fixed step and never by measured time, so the number of a frame
// alone decides when fades fall.
constexpr float DT = 1.0f / 60.0f;

// The shipped animation data, loaded as the game loads it.
const AssetDatabase& Assets() {
  // The static is initialised on the first call and lives until exit, so the load is paid once,
  // before a timed loop starts, and pointers from Get stay valid from one benchmark to the next.
  static const std::unique_ptr<AssetDatabase> db = [] {
    auto owned = std::make_unique<AssetDatabase>();
    AssetDatabase& d = *owned;
    RegisterAnimTypes();
    namespace fs = std::filesystem;
    const fs::path root = GALE_ASSETS_DIR;
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : fs::recursive_directory_iterator(root / "anim")) {
      if (e.path().extension() != ".json") continue;
      std::string text, error;
      if (ReadTextFile(e.path().string(), text, error)) {
        // The key is taken relative to root, not to root/anim, and loses its extension:
        // anim/rigs/Humanoid.json becomes "anim/rigs/Humanoid", the form the Get calls below use.
        // generic_string keeps forward slashes on each platform.
        files.emplace_back(fs::relative(e.path(), root).replace_extension().generic_string(), std::move(text));
      }
    }
    // A failed load prints the errors and aborts, so no figures come from partly loaded data.
    if (!d.LoadTexts(files)) {
      for (const auto& err : d.Errors()) std::fprintf(stderr, "%s\n", err.c_str());
      std::abort();
    }
    return owned;
  }();
  return *db;
}

// Shared by the benchmark functions, the reporter and main. The library may call a benchmark
// function several times while it looks for an iteration count; assigning by key keeps the last
// run's value, and the sorted map gives the JSON line a stable key order.
std::map<std::string, double>& Figures() {
  static std::map<std::string, double> f;
  return f;
}

// A crowd of instanced walkers; every 90 frames a third of them fade to idle and back.
void BM_InstancedWalkers(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  const auto* lib = Assets().Get<InstancedAnimationLibrary>("anim/instanced/Humanoid");
  // The manager is one instance shared by all runs while the scene is local to this call, so it is
  // reset before a new crowd joins it.
  InstancedAnimationManager::Instance().Reset();
  Scene scene;
  std::vector<InstancedAnimationPlayer*> crowd;
  for (int i = 0; i < n; ++i) {
    Node* node = scene.CreateNode("Walker" + std::to_string(i));
    // The node stays inactive until library, clip and speed are set, so the player is already
    // configured when it activates.
    node->SetActive(false);
    // Rows of 25, one unit apart: walker 60 stands at x 10, z 2.
    node->transform.SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
    auto* p = node->AddComponent<InstancedAnimationPlayer>();
    p->library = lib;
    p->defaultClip = "Walk";
    // Speeds run from 0.8 to 1.199 and repeat after 400 walkers (walker 450 gets 0.85), so the
    // crowd does not play in lockstep.
    p->speed = 0.8f + 0.001f * static_cast<float>(i % 400);
    node->SetActive(true);
    crowd.push_back(p);
  }
  auto& manager = InstancedAnimationManager::Instance();
  int64_t frame = 0;
  auto stepFrame = [&] {
    ++frame;
    if (frame % 90 == 0) {
      // Frame 90 gives an odd quotient and fades to Idle, frame 180 an even one and fades back to
      // Walk. With 500 walkers, 167 of them fade, each for 0.2 s, which is 12 frames.
      for (int i = 0; i < n; i += 3) crowd[static_cast<std::size_t>(i)]->CrossFade((frame / 90) % 2 ? "Idle" : "Walk", 0.2f);
    }
    if (moving) {
      // Changes only the transforms, so the difference between the two 500-walker cases is the
      // cost of a crowd whose nodes move.
      for (auto* p : crowd) p->transform().Translate({0, 0, 0.01f});
    }
    manager.Step(DT, &scene);
  };
  // 120 frames include the fade at frame 90, so blending has run before counting starts. The frame
  // counter carries on, and the first measured fade comes at frame 180.
  for (int i = 0; i < 120; ++i) stepFrame();  // batches grown, every path warm
  const long long before = AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    stepFrame();
    benchmark::DoNotOptimize(manager.Batches().front().matrices.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double allocsPerFrame = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  // The loop is timed by hand because the figure is divided by the crowd size too: 1 s over 1000
  // iterations of 500 walkers gives 2 us.
  state.counters["us_per_character"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * n);
  state.counters["allocs_per_frame"] = allocsPerFrame;
  state.counters["draw_batches"] = static_cast<double>(manager.Batches().size());
  const std::string suffix = std::to_string(n) + (moving ? "_moving" : "");
  Figures()["instanced_allocs_per_frame_" + suffix] = allocsPerFrame;
  state.SetLabel(moving ? "moving" : "in place");
}
// The second argument is the moving flag. These arguments become part of the run names that
// SummaryReporter matches.
BENCHMARK(BM_InstancedWalkers)->Args({500, 0})->Args({500, 1})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

// Node-tree characters with the full character state machine, walking at varied speeds.
void BM_AnimatorWalkers(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const auto* rig = Assets().Get<AnimationRig>("anim/rigs/Humanoid");
  const auto* controller = Assets().Get<AnimatorController>("anim/controllers/Character");
  Time::Reset();
  Scene scene;
  AnimationSystem system(scene);
  std::vector<Animator*> crowd;
  for (int i = 0; i < n; ++i) {
    Node* node = scene.CreateNode("Hero" + std::to_string(i));
    rig->BuildNodes(*node);
    auto* a = node->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("WalkSpeed", 0.8f + 0.001f * static_cast<float>(i % 400));
    crowd.push_back(a);
  }
  // Hashed once here, so the measured frames pass an integer and build no string.
  const int walkSpeed = Animator::StringToHash("WalkSpeed");
  int64_t frame = 0;
  auto stepFrame = [&] {
    ++frame;
    if (frame % 90 == 0) {
      // Every third character stops at frame 90 and walks again at frame 180, now at speed 1.0
      // instead of its own starting speed, which keeps the state machines changing state.
      for (int i = 0; i < n; i += 3) crowd[static_cast<std::size_t>(i)]->SetFloat(walkSpeed, (frame / 90) % 2 ? 0.0f : 1.0f);
    }
    system.Step(DT, DT);
  };
  // 200 frames cover both the stop at 90 and the restart at 180, so both changes have happened
  // once before allocations are counted.
  for (int i = 0; i < 200; ++i) stepFrame();
  const long long before = AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) stepFrame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double allocsPerFrame = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["us_per_character"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * n);
  state.counters["allocs_per_frame"] = allocsPerFrame;
  // Only the allocations are stored here; the time reaches the summary through the reporter.
  Figures()["animator_allocs_per_frame_" + std::to_string(n)] = allocsPerFrame;
}
BENCHMARK(BM_AnimatorWalkers)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Console output as usual, and the per-character figures kept for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Without colours, so that the summary line starts clean for scripts.
  SummaryReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // Skips aggregate rows such as mean or median, which appear with repetitions, so that they
      // cannot overwrite the figure of a real run.
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const auto it = r.counters.find("us_per_character");
      if (it == r.counters.end()) continue;
      const double us = it->second.value;
      // A run's name is its function and arguments joined by slashes, so a change to the Args
      // lists needs a matching change here, or the figure drops out of the summary.
      if (name == "BM_InstancedWalkers/500/0") Figures()["us_per_character_500"] = us;
      else if (name == "BM_InstancedWalkers/500/1") Figures()["us_per_character_500_moving"] = us;
      else if (name == "BM_InstancedWalkers/2000/0") Figures()["us_per_character_2000"] = us;
      else if (name == "BM_AnimatorWalkers/500") Figures()["animator_us_per_character_500"] = us;
      else if (name == "BM_AnimatorWalkers/100") Figures()["animator_us_per_character_100"] = us;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The line opens with a fixed member, so each figure can bring its own leading comma, and the
  // JSON stays valid when a filter leaves no figures at all.
  std::string line = "{\"bench\":\"anim\"";
  for (const auto& [key, value] : Figures()) line += ",\"" + key + "\":" + std::to_string(value);
  std::printf("%s}\n", line.c_str());
  return 0;
}
