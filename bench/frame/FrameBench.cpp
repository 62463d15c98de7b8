// The cost of a play frame with crowds of awake enemies chasing the player: brains,
// characters, navigation and physics stepped by the real frame loop (no rendering), 1/60 s
// frames with their 0.02 s fixed steps. In the same run, the same bodies stepped straight
// on Bullet give the physical floor. Prints one line per crowd size with the median (and
// 95th percentile) frame, the median raw Bullet step, their ratio and the heap allocations
// per frame in steady play (every heap allocation of the process, Bullet's included), our
// median cost outside Bullet's own step per enemy and a hash of the end state, then one JSON line
// of figures. Under callgrind, --toggle-collect=MeasuredFrame counts the measured frames
// only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/frame/EnemyCrowdScene.h"
#include "bench/frame/RawBulletMirror.h"
#include "bench/support/AllocationCounter.h"

using namespace FrameBench;

namespace {

int warmupFrames = 360;  // six seconds: the crowd has closed in and every brain planned often
int measuredFrames = 600;

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct Figures {
  int enemies = 0;
  int projectiles = 0;
  int liveProjectiles = 0;
  long long projectileHits = 0;
  double frameMs = 0, frameP95Ms = 0, bulletMs = 0, layerStepMs = 0, innerBulletMs = 0, allocsPerFrame = 0, stepsPerFrame = 0;
  double outsideBulletUsPerEnemy = 0;  // median per frame
  int awake = 0;
  float meanDistance = 0;
  unsigned long long stateHash = 0;
};

// Kept out of line so that a profiler can count the measured frames alone.
[[gnu::noinline]] void MeasuredFrame(EnemyCrowdScene& scene) { scene.Frame(); }

Figures Run(int enemies, int projectiles = 0) {
  EnemyCrowdScene scene(enemies, projectiles);
  RawBulletMirror raw(scene);
  // The raw world steps beside the scene from the first frame, so that its pair and contact
  // lists grow in the same order as the scene's: a world that met every pair at once keeps
  // them in the broadphase's spatial order, and its solver runs measurably faster for it.
  for (int i = 0; i < warmupFrames; ++i) {
    scene.Frame();
    if (!scene.HadStep()) continue;
    raw.CopyFrom(scene.StepStart());
    raw.Step();
  }

  std::vector<double> frames, steps, layerSteps, innerSteps, outside;
  frames.reserve(static_cast<std::size_t>(measuredFrames));
  steps.reserve(static_cast<std::size_t>(measuredFrames));
  layerSteps.reserve(static_cast<std::size_t>(measuredFrames));
  innerSteps.reserve(static_cast<std::size_t>(measuredFrames));
  outside.reserve(static_cast<std::size_t>(measuredFrames));
  long long allocs = 0;
  const long long stepsBefore = scene.Steps();
  for (int i = 0; i < measuredFrames; ++i) {
    const long long a0 = AllocationCount();
    const auto t0 = Clock::now();
    MeasuredFrame(scene);
    const auto t1 = Clock::now();
    allocs += AllocationCount() - a0;
    frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() - scene.LastFrameCaptureMs());
    // The median, as for the frame: on a shared machine a few preempted frames swung the mean
    // by half.
    outside.push_back(frames.back() - (scene.HadStep() ? scene.LastFrameInnerBulletMs() : 0.0));
    if (!scene.HadStep()) continue;
    layerSteps.push_back(scene.LastFramePhysicsMs());
    innerSteps.push_back(scene.LastFrameInnerBulletMs());
    // The floor: Bullet alone on the configuration the scene's step started from.
    raw.CopyFrom(scene.StepStart());
    const auto t2 = Clock::now();
    raw.Step();
    const auto t3 = Clock::now();
    steps.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
  }
  Figures f;
  f.enemies = enemies;
  f.projectiles = projectiles;
  f.liveProjectiles = scene.LiveProjectiles();
  f.projectileHits = scene.ProjectileHits();
  f.frameMs = Percentile(frames, 0.5);
  f.frameP95Ms = Percentile(frames, 0.95);
  f.bulletMs = Percentile(steps, 0.5);
  f.layerStepMs = Percentile(layerSteps, 0.5);
  f.innerBulletMs = Percentile(innerSteps, 0.5);
  f.allocsPerFrame = static_cast<double>(allocs) / measuredFrames;
  f.stepsPerFrame = static_cast<double>(scene.Steps() - stepsBefore) / measuredFrames;
  f.outsideBulletUsPerEnemy = 1000.0 * Percentile(outside, 0.5) / std::max(1, enemies);
  f.stateHash = scene.StateHash();
  f.awake = scene.AwakeEnemies();
  f.meanDistance = scene.MeanDistanceToPlayer();
  return f;
}

}  // namespace

// Optional arguments: crowd sizes to run instead of 100, 500, 1000, 2000 and 500 with 50
// live projectiles; ENEMIES+PROJECTILES (e.g. 500+50) adds projectiles to a crowd;
// --warmup=N and --frames=N change the warm-up and measured frame counts (360 and 600).
int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--warmup=", 0) == 0) {
      warmupFrames = std::max(0, std::atoi(a.c_str() + 9));
      continue;
    }
    if (a.rfind("--frames=", 0) == 0) {
      measuredFrames = std::max(1, std::atoi(a.c_str() + 9));
      continue;
    }
    const auto plus = a.find('+');
    sizes.emplace_back(std::atoi(a.substr(0, plus).c_str()), plus == std::string::npos ? 0 : std::atoi(a.substr(plus + 1).c_str()));
  }
  if (sizes.empty()) sizes = {{100, 0}, {500, 0}, {1000, 0}, {2000, 0}, {500, 50}};
  std::vector<Figures> all;
  for (auto [n, shots] : sizes) {
    const Figures f = Run(n, shots);
    if (f.projectiles > 0) {
      std::printf("with %d projectiles (live at the end %d, hits reported %lld):\n", f.projectiles, f.liveProjectiles,
                  f.projectileHits);
    }
    std::printf(
        "enemies %4d (awake %4d, mean distance to the player %5.1f)  frame median %7.3f ms  p95 %7.3f ms  |  physics "
        "step %7.3f ms (Bullet inside it %7.3f ms)  raw bullet step %7.3f ms  |  frame / raw %.3f  |  fixed steps per frame %.2f  allocations per "
        "frame %.2f  |  outside Bullet's step %.3f us per enemy  |  state %016llx\n",
        f.enemies, f.awake, static_cast<double>(f.meanDistance), f.frameMs, f.frameP95Ms, f.layerStepMs, f.innerBulletMs,
        f.bulletMs, f.frameMs / f.bulletMs, f.stepsPerFrame, f.allocsPerFrame, f.outsideBulletUsPerEnemy, f.stateHash);
    std::fflush(stdout);
    all.push_back(f);
  }
  std::string json = "{\"program\": \"bench_frame\"";
  char buf[512];
  for (const Figures& f : all) {
    if (f.projectiles > 0) {
      std::snprintf(buf, sizeof buf,
                    ", \"ms_per_frame_%d_with_%d_projectiles\": %.3f, \"p95_ms_per_frame_%d_with_%d_projectiles\": %.3f, "
                    "\"allocs_per_frame_%d_with_%d_projectiles\": %.2f, \"state_hash_%d_with_%d_projectiles\": \"%016llx\"",
                    f.enemies, f.projectiles, f.frameMs, f.enemies, f.projectiles, f.frameP95Ms, f.enemies, f.projectiles,
                    f.allocsPerFrame, f.enemies, f.projectiles, f.stateHash);
      json += buf;
      continue;
    }
    std::snprintf(buf, sizeof buf,
                  ", \"ms_per_frame_%d\": %.3f, \"p95_ms_per_frame_%d\": %.3f, \"physics_step_ms_%d\": %.3f, "
                  "\"bullet_ms_%d\": %.3f, \"ratio_%d\": %.3f, \"allocs_per_frame_%d\": %.2f, "
                  "\"outside_bullet_us_per_enemy_%d\": %.3f, \"state_hash_%d\": \"%016llx\"",
                  f.enemies, f.frameMs, f.enemies, f.frameP95Ms, f.enemies, f.layerStepMs, f.enemies, f.bulletMs, f.enemies,
                  f.frameMs / f.bulletMs, f.enemies, f.allocsPerFrame, f.enemies, f.outsideBulletUsPerEnemy, f.enemies,
                  f.stateHash);
    json += buf;
  }
  json += "}";
  std::printf("%s\n", json.c_str());
  return 0;
}
