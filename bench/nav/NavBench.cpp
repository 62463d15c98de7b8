// Navigation costs: building both agent types' meshes for a whole run from its colliders,
// one re-plan, and a frame of 500 enemies (re-plan once a second, corner steering every
// frame) beside Detour's crowd stepping the same 500 agents with no optional updates.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/nav/NavBenchLevel.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/NavigationSystem.h"

namespace {

constexpr int AGENTS = 500;
constexpr float DT = 1.0f / 60.0f;
constexpr float SPEED = 3.5f;
constexpr float REPLAN_DELAY = 1.0f;

struct Figures {
  double buildMs = 0;
  double buildDistinctMs = 0;
  double buildOneThreadMs = 0;
  int threads = 0;
  int polygons = 0;
  int tiles = 0;
  double replanUs = 0;
  double replanWholeRunUs = 0;
  double oursUsPerAgent = 0;
  double oursWholeRunUsPerAgent = 0;
  double oursAllocsPerFrame = 0;
  double crowdUsPerAgent = 0;
  double crowdWholeRunUsPerAgent = 0;
};
Figures figures;

NavigationSettings Settings() {
  NavigationSettings s;
  s.agentTypes = {NavAgentType{"Enemy", 0.5f, 2.0f, 0.4f, 45.0f}, NavAgentType{"Follower", 0.5f, 2.0f, 0.4f, 45.0f}};
  // As the shipped settings have them.
  s.voxelSize = 0.25f;
  s.voxelHeight = 0.1f;
  s.tileSize = 48;
  s.detailSampleDistance = 1.5f;
  return s;
}

// Where the 500 enemies stand and what they chase. CURRENT_SECTION is play as it is: the
// awake enemies are the waves of the section the player is in, chasing the player around
// it. WHOLE_RUN spreads them over every section after a player walking the whole run,
// which makes every path long.
enum Scenario : int { CURRENT_SECTION = 0, WHOLE_RUN = 1 };

// A run with both meshes built, and agents placed for the scenario.
struct World {
  Scene scene;
  NavigationSettings settings = Settings();
  NavigationSystem nav{&settings};
  Node* level = NavBenchLevel::Build(scene);
  Scenario scenario;
  std::vector<Vector3> starts;

  explicit World(Scenario s) : scenario(s) {
    nav.BuildFromColliders(0, *level);
    nav.BuildFromColliders(1, *level);
    for (int i = 0; starts.size() < AGENTS && i < 4 * AGENTS; ++i) {
      const int section = scenario == WHOLE_RUN ? i % NavBenchLevel::SECTIONS : 2;
      const float x = -10.0f + static_cast<float>((i * 37) % 200) * 0.1f;
      const float z = NavBenchLevel::SectionStart(section) + 1.0f + static_cast<float>((i * 53) % 380) * 0.1f;
      NavMeshHit hit;
      if (nav.SamplePosition({x, 0, z}, hit, 3.0f, 0)) starts.push_back(hit.position);
    }
  }
  Vector3 Target(float t) const {
    if (scenario == CURRENT_SECTION) {
      // A loop around the middle section, 3 units a second.
      const float z0 = NavBenchLevel::SectionStart(2) + NavBenchLevel::SECTION_LENGTH * 0.5f;
      return {7.0f * std::cos(t * 0.3f), 0, z0 + 15.0f * std::sin(t * 0.3f)};
    }
    // Up the middle of the run and back, 4 units a second.
    const float len = NavBenchLevel::RunLength() - 4.0f;
    float z = std::fmod(t * 4.0f, 2.0f * len);
    if (z > len) z = 2.0f * len - z;
    return {0, 0, 2.0f + z};
  }
};

// A run's layout as the level builder asks for it: both agent types, from the colliders.
// distinct_types:1 gives the follower type its own size, so it cannot share the enemy's
// mesh; threads:1 builds on the calling thread only (0: every core).
void BM_BuildRun(benchmark::State& state) {
  Scene scene;
  Node* level = NavBenchLevel::Build(scene);
  NavigationSettings settings = Settings();
  if (state.range(0) == 1) settings.agentTypes[1].radius = 0.7f;
  settings.buildThreads = static_cast<int>(state.range(1));
  NavigationSystem nav(&settings);
  for (auto _ : state) {
    // A new run brings new triangles; clearing first keeps the previous build from serving this one.
    nav.Clear(0);
    nav.Clear(1);
    nav.BuildFromColliders(0, *level);
    nav.BuildFromColliders(1, *level);
  }
  const auto& stats = nav.LastBuildStats(0);
  if (state.range(0) == 0 && state.range(1) == 0) {
    figures.polygons = stats.polygons;
    figures.tiles = stats.tiles;
    figures.threads = stats.threads;
  }
  state.counters["polygons"] = stats.polygons;
  state.counters["tiles"] = stats.tiles;
  state.counters["threads"] = stats.threads;
}
BENCHMARK(BM_BuildRun)
    ->ArgNames({"distinct_types", "threads"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Repetitions(3)->Unit(benchmark::kMillisecond);

// One enemy's re-plan: nearest point within 3 units, warp, fresh path to the player.
void BM_Replan(benchmark::State& state) {
  World w(static_cast<Scenario>(state.range(0)));
  Node* n = w.scene.CreateNode("Enemy");
  auto* agent = n->AddComponent<NavMeshAgent>();
  std::size_t i = 0;
  for (auto _ : state) {
    const Vector3 p = w.starts[i++ % w.starts.size()];
    n->transform.SetPosition(p);
    NavMeshHit hit;
    if (w.nav.SamplePosition(p, hit, 3.0f)) {
      agent->Warp(hit.position);
      agent->ResetPath();
      agent->SetDestination(w.Target(static_cast<float>(i) * 0.37f));
    }
  }
}
BENCHMARK(BM_Replan)->ArgName("scenario")->Arg(CURRENT_SECTION)->Arg(WHOLE_RUN)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// One frame of 500 enemies as the brain drives them; the node moves toward the steering target.
void BM_OursFrame500(benchmark::State& state) {
  World w(static_cast<Scenario>(state.range(0)));
  struct Enemy {
    Node* node;
    NavMeshAgent* agent;
    float lastPlan;
  };
  std::vector<Enemy> enemies;
  for (std::size_t i = 0; i < w.starts.size(); ++i) {
    Node* n = w.scene.CreateNode("Enemy");
    n->transform.SetPosition(w.starts[i]);
    auto* agent = n->AddComponent<NavMeshAgent>();
    agent->SetStoppingDistance(0.1f);
    // Staggered so that a sixtieth of them plans each frame, as in play.
    enemies.push_back({n, agent, -REPLAN_DELAY + static_cast<float>(i % 60) * DT});
  }
  float time = 0.0f;
  auto frame = [&] {
    const Vector3 target = w.Target(time);
    for (Enemy& e : enemies) {
      const Vector3 pos = e.node->transform.Position();
      if (time - e.lastPlan > REPLAN_DELAY || e.agent->PathStatus() == NavMeshPathStatus::PATH_INVALID ||
          e.agent->IsPathStale()) {
        NavMeshHit hit;
        if (w.nav.SamplePosition(pos, hit, 3.0f)) {
          e.agent->Warp(hit.position);
          e.agent->ResetPath();
          e.agent->SetDestination(target);
          e.lastPlan = time;
        }
      }
      if (e.agent->HasPath() && e.agent->PathStatus() == NavMeshPathStatus::PATH_COMPLETE) {
        const Vector3 dir = (e.agent->SteeringTarget() - pos).Normalized();
        e.node->transform.SetLocalPosition(pos + Vector3{dir.x, 0, dir.z} * (SPEED * DT));  // a root node: local is world
      }
    }
    time += DT;
  };
  for (int i = 0; i < 120; ++i) frame();  // warm: every agent has planned at least once
  const long before = AllocationCount();
  int frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double allocs = static_cast<double>(AllocationCount() - before) / std::max(frames, 1);
  figures.oursAllocsPerFrame = std::max(figures.oursAllocsPerFrame, allocs);
  state.counters["allocs_per_frame"] = allocs;
  state.counters["agents"] = static_cast<double>(enemies.size());
}
BENCHMARK(BM_OursFrame500)->ArgName("scenario")->Arg(CURRENT_SECTION)->Arg(WHOLE_RUN)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// Detour's crowd over the same mesh and agents: no avoidance, no optional update flags,
// a new move target once a second per agent, staggered the same way.
void BM_CrowdFrame500(benchmark::State& state) {
  World w(static_cast<Scenario>(state.range(0)));
  auto* mesh = static_cast<dtNavMesh*>(w.nav.NativeNavMesh(0));
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  crowd->init(AGENTS, 0.5f, mesh);
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 100.0f;
  params.maxSpeed = SPEED;
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.updateFlags = 0;
  params.obstacleAvoidanceType = 0;
  params.separationWeight = 0.0f;
  std::vector<int> ids;
  std::vector<float> lastPlan;
  for (std::size_t i = 0; i < w.starts.size(); ++i) {
    ids.push_back(crowd->addAgent(&w.starts[i].x, &params));
    lastPlan.push_back(-REPLAN_DELAY + static_cast<float>(i % 60) * DT);
  }
  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  float time = 0.0f;
  auto frame = [&] {
    const Vector3 target = w.Target(time);
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&target.x, extents, filter, &ref, nearest);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (time - lastPlan[i] > REPLAN_DELAY && ref) {
        crowd->requestMoveTarget(ids[i], ref, nearest);
        lastPlan[i] = time;
      }
    }
    crowd->update(DT, nullptr);
    time += DT;
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  state.counters["agents"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_CrowdFrame500)->ArgName("scenario")->Arg(CURRENT_SECTION)->Arg(WHOLE_RUN)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// Keeps the fastest repetition of each benchmark for the summary line: on a shared
// machine the slower ones measure the neighbours.
class FiguresReporter final : public benchmark::ConsoleReporter {
 public:
  // No colours: the summary line must start clean for the scripts that read it.
  FiguresReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double measured = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
      const std::string name = r.run_name.function_name + "/" + r.run_name.args;
      double& best = best_[name];
      best = best == 0.0 ? measured : std::min(best, measured);
      const double ns = best;
      if (name == "BM_BuildRun/distinct_types:0/threads:0") figures.buildMs = ns / 1e6;
      if (name == "BM_BuildRun/distinct_types:1/threads:0") figures.buildDistinctMs = ns / 1e6;
      if (name == "BM_BuildRun/distinct_types:0/threads:1") figures.buildOneThreadMs = ns / 1e6;
      if (name == "BM_Replan/scenario:0") figures.replanUs = ns / 1e3;
      if (name == "BM_Replan/scenario:1") figures.replanWholeRunUs = ns / 1e3;
      if (name == "BM_OursFrame500/scenario:0") figures.oursUsPerAgent = ns / 1e3 / AGENTS;
      if (name == "BM_OursFrame500/scenario:1") figures.oursWholeRunUsPerAgent = ns / 1e3 / AGENTS;
      if (name == "BM_CrowdFrame500/scenario:0") figures.crowdUsPerAgent = ns / 1e3 / AGENTS;
      if (name == "BM_CrowdFrame500/scenario:1") figures.crowdWholeRunUsPerAgent = ns / 1e3 / AGENTS;
    }
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FiguresReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  auto ratio = [](double crowd, double ours) { return ours > 0 ? crowd / ours : 0.0; };
  std::printf("%s\n",
              fmt::format(R"({{"bench":"nav","build_ms":{:.3f},"build_distinct_types_ms":{:.3f},"build_one_thread_ms":{:.3f},)"
                          R"("build_threads":{},)"
                          R"("polygons":{},"tiles":{},"replan_us":{:.3f},"replan_whole_run_us":{:.3f},)"
                          R"("ours_us_per_agent":{:.4f},"crowd_us_per_agent":{:.4f},"crowd_over_ours":{:.1f},)"
                          R"("ours_whole_run_us_per_agent":{:.4f},"crowd_whole_run_us_per_agent":{:.4f},)"
                          R"("crowd_over_ours_whole_run":{:.1f},"ours_allocs_per_frame":{:.2f}}})",
                          figures.buildMs, figures.buildDistinctMs, figures.buildOneThreadMs, figures.threads, figures.polygons, figures.tiles,
                          figures.replanUs, figures.replanWholeRunUs, figures.oursUsPerAgent, figures.crowdUsPerAgent,
                          ratio(figures.crowdUsPerAgent, figures.oursUsPerAgent), figures.oursWholeRunUsPerAgent,
                          figures.crowdWholeRunUsPerAgent,
                          ratio(figures.crowdWholeRunUsPerAgent, figures.oursWholeRunUsPerAgent),
                          figures.oursAllocsPerFrame)
                  .c_str());
  return 0;
}
