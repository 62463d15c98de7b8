// Crowds of character capsules on a level of box platforms, stepped through our physics layer
// and, in the same run, straight through Bullet with the same bodies. Prints one line per crowd
// size with both median step costs and their ratio, then the median cost of our 128-entry
// sphere overlap (radius 6, at the crowd's centre) against Bullet's contactTest for the same
// sphere in the same world, and ends with one JSON line of figures.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/physics/CrowdScenes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

using namespace CrowdBench;

// Counts heap allocations made through operator new (our layer's containers; Bullet allocates
// through its own aligned allocator and is not counted).
namespace {
std::size_t g_allocations = 0;
}
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int WARMUP_STEPS = 100;
constexpr int MEASURED_STEPS = 300;
constexpr int QUERY_REPEATS = 400;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

struct CountContacts final : btCollisionWorld::ContactResultCallback {
  int count = 0;
  const btCollisionObject* last = nullptr;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper* other, int, int) override {
    // One answer per object, as an overlap query gives.
    if (other->getCollisionObject() != last) ++count;
    last = other->getCollisionObject();
    return 0;
  }
};

struct Figures {
  int bodies;
  double layerUs, rawUs, overlapUs, contactUs;
  int overlapCount, contactCount;
  double layerAllocsPerStep, overlapAllocs;
};

Figures Run(int bodies) {
  const Placement placement = Layout(bodies);
  Figures f{bodies, 0, 0, 0, 0, 0, 0, 0, 0};
  LayerCrowd layer(placement);
  RawCrowd raw(placement);
  for (int s = 0; s < WARMUP_STEPS; ++s) {
    layer.Step(s);
    raw.Step(s);
  }
  // Steps alternate between the two worlds so that a busy machine slows both alike.
  std::vector<double> layerSamples, rawSamples;
  layerSamples.reserve(MEASURED_STEPS);
  rawSamples.reserve(MEASURED_STEPS);
  std::size_t layerAllocs = 0;
  for (int i = 0; i < MEASURED_STEPS; ++i) {
    const std::size_t before = g_allocations;
    const auto t0 = Clock::now();
    layer.Step(WARMUP_STEPS + i);
    const auto t1 = Clock::now();
    layerAllocs += g_allocations - before;
    raw.Step(WARMUP_STEPS + i);
    const auto t2 = Clock::now();
    layerSamples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    rawSamples.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  f.layerAllocsPerStep = static_cast<double>(layerAllocs) / MEASURED_STEPS;
  f.layerUs = Median(std::move(layerSamples));
  f.rawUs = Median(std::move(rawSamples));

  // Queries in the settled crowd, ours and Bullet's on the same world.
  const btVector3 c = layer.Centre();
  std::array<Collider*, 128> buffer{};
  const uint32_t mask = LayerMask::Bit(ENEMY_LAYER);
  auto* native = static_cast<btDiscreteDynamicsWorld*>(layer.World().NativeWorld());
  btSphereShape sphere(6.0f);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
  probe.setUserIndex(-1);
  std::vector<double> overlapSamples, contactSamples;
  overlapSamples.reserve(QUERY_REPEATS);
  contactSamples.reserve(QUERY_REPEATS);
  std::size_t overlapAllocs = 0;
  for (int i = 0; i < QUERY_REPEATS; ++i) {
    const std::size_t before = g_allocations;
    const auto t0 = Clock::now();
    f.overlapCount = layer.World().OverlapSphere({c.x(), c.y(), c.z()}, 6.0f, buffer, mask);
    const auto t1 = Clock::now();
    overlapAllocs += g_allocations - before;
    CountContacts cb;
    native->contactTest(&probe, cb);
    f.contactCount = cb.count;
    const auto t2 = Clock::now();
    overlapSamples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    contactSamples.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  f.overlapAllocs = static_cast<double>(overlapAllocs) / QUERY_REPEATS;
  f.overlapUs = Median(std::move(overlapSamples));
  f.contactUs = Median(std::move(contactSamples));
  return f;
}

}  // namespace

// Optional arguments: crowd sizes to run instead of 100, 500 and 2000.
int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100, 500, 2000};
  std::vector<Figures> all;
  for (int n : sizes) {
    Figures f = Run(n);
    std::printf(
        "bodies %4d  layer %9.1f us  raw bullet %9.1f us  ratio %.3f  |  overlap %7.2f us (%d)  contactTest %8.2f us "
        "(%d)  ratio %.3f  |  allocations per step %.2f, per overlap %.2f\n",
        f.bodies, f.layerUs, f.rawUs, f.layerUs / f.rawUs, f.overlapUs, f.overlapCount, f.contactUs, f.contactCount,
        f.overlapUs / f.contactUs, f.layerAllocsPerStep, f.overlapAllocs);
    std::fflush(stdout);
    all.push_back(f);
  }
  std::string json = "{\"program\": \"bench_physics\"";
  char buf[512];
  for (const Figures& f : all) {
    std::snprintf(buf, sizeof buf,
                  ", \"layer_us_%d\": %.1f, \"raw_us_%d\": %.1f, \"ratio_%d\": %.3f, \"overlap_us_%d\": %.2f, "
                  "\"contacttest_us_%d\": %.2f, \"overlap_ratio_%d\": %.3f, \"allocs_per_step_%d\": %.2f",
                  f.bodies, f.layerUs, f.bodies, f.rawUs, f.bodies, f.layerUs / f.rawUs, f.bodies, f.overlapUs,
                  f.bodies, f.contactUs, f.bodies, f.overlapUs / f.contactUs, f.bodies, f.layerAllocsPerStep);
    json += buf;
  }
  json += "}";
  std::printf("%s\n", json.c_str());
  return 0;
}
