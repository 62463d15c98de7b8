// The instanced look of an enemy crowd at 500 (or the sizes given), in two cases:
//  - play: the frame benchmark's crowd scene (brains, characters, navigation, physics),
//    each enemy given the shipped light enemy's animated model (wrapper, match table,
//    instanced player and look), with the animation and render systems (null device) in
//    the frame loop: the whole frame, the animation system's step per enemy, the crowd's
//    draw calls (at most one per rig part) and allocations;
//  - wrappers: copies of the shipped enemy alone, awake, given a walk speed every frame as
//    their characters do: the animation's CPU time per enemy, the wrappers' parameters and
//    sequence steps included.
// --no-instancing runs both on the animators and renderers instead, for comparison (draw
// calls are then the frame's, batched by the render system). Ends with one JSON line.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame/EnemyCrowdScene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedCrowdRenderer.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"

using namespace FrameBench;

namespace {

constexpr int WARMUP_FRAMES = 360;
constexpr int MEASURED_FRAMES = 600;
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// The animation system in the frame, timed.
class TimedAnimation final : public EngineSystem {
 public:
  explicit TimedAnimation(Scene& scene) : system(scene) {}
  void Render() override {
    const auto t0 = Clock::now();
    system.Step(Time::deltaTime, Time::unscaledDeltaTime);
    lastUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
  AnimationSystem system;
  double lastUs = 0.0;
};

Node* AddCamera(Scene& scene) {
  Node* cam = scene.CreateNode("Camera");
  cam->transform.SetPosition({0, 45, -45});
  cam->transform.SetForward(Vector3{0, -1, 1}.Normalized());
  cam->AddComponent<Camera>();
  return cam;
}

struct Figures {
  const char* mode = "";
  int enemies = 0, parts = 0, awake = 0;
  std::size_t crowdDraws = 0;
  int frameDraws = 0;
  double frameMs = 0, frameP95Ms = 0, playersUsPerEnemy = 0, allocsPerFrame = 0, wrappersUsPerEnemy = 0;
};

std::size_t CrowdDraws(InstancedCrowdRenderer& crowd, const RenderSystem& render, bool instancing) {
  std::vector<InstancedDraw> draws;
  crowd.AppendInstancedDraws(draws);
  return instancing ? draws.size() : static_cast<std::size_t>(render.Stats().drawCalls);
}

// The play frame with the shipped model on every enemy.
void RunPlay(const Node& model, bool instancing, Figures& f) {
  EnemyCrowdScene crowdScene(f.enemies);
  Scene& scene = crowdScene.GetScene();
  TimedAnimation anims(scene);
  RenderSystem render(CreateNullRenderDevice());
  crowdScene.Loop().AddSystem(anims);
  crowdScene.Loop().AddSystem(render);
  AddCamera(scene);
  auto* crowd = scene.CreateNode("Crowds")->AddComponent<InstancedCrowdRenderer>();
  for (RigidBody* body : crowdScene.EnemyBodies()) {
    Node& enemy = body->node();
    Node* copy = Instantiate(model, &enemy);
    auto* c = enemy.GetComponent<Character>();
    c->anim = copy->GetComponent<AnimatorWrapper>();
    c->walkAnimSpeed = 0.4f;
    enemy.GetComponent<AI>()->instanciatedMesh = copy->GetComponent<InstancedAnimationPlayer>();
    // As the brain shows the instanced look: the model's own renderers off.
    if (instancing) {
      std::vector<Renderer*> renderers;
      copy->GetComponentsInChildren(renderers, true);
      for (Renderer* r : renderers) r->SetEnabled(false);
    }
  }
  std::vector<double> frames;
  double playersUs = 0.0;
  long long allocs = 0;
  for (int i = 0; i < WARMUP_FRAMES + MEASURED_FRAMES; ++i) {
    const long long a0 = AllocationCount();
    const auto t0 = Clock::now();
    crowdScene.Frame();
    const auto t1 = Clock::now();
    if (i < WARMUP_FRAMES) continue;
    allocs += AllocationCount() - a0;
    frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() - crowdScene.LastFrameCaptureMs());
    playersUs += anims.lastUs;
  }
  f.frameMs = Percentile(frames, 0.5);
  f.frameP95Ms = Percentile(frames, 0.95);
  f.playersUsPerEnemy = playersUs / MEASURED_FRAMES / f.enemies;
  f.allocsPerFrame = static_cast<double>(allocs) / MEASURED_FRAMES;
  f.awake = crowdScene.AwakeEnemies();
  f.crowdDraws = CrowdDraws(*crowd, render, instancing);
  f.frameDraws = render.Stats().drawCalls;
}

// The wrappers and their players alone, on copies of the shipped enemy.
void RunWrappers(const Template& runner, Figures& f) {
  Scene scene;
  FrameLoop loop(scene);
  AnimationSystem anims(scene);
  RenderSystem render(CreateNullRenderDevice());
  loop.AddSystem(render);
  AddCamera(scene);
  std::vector<AnimatorWrapper*> wrappers;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(f.enemies))));
  for (int i = 0; i < f.enemies; ++i) {
    Node* n = Instantiate(runner, nullptr);
    n->transform.SetPosition({static_cast<float>(i % side) * 1.3f - 20.0f, 0, static_cast<float>(i / side) * 1.3f - 20.0f});
    n->GetComponent<AI>()->SetActivated(true);
    wrappers.push_back(n->GetComponent<Character>()->anim.Get());
  }
  f.parts = wrappers.front()->instancedPlayerData.animInstanced->library->PartCount();
  const int walkSpeed = Animator::StringToHash("WalkSpeed");
  std::vector<double> animation;
  for (int frame = 0; frame < WARMUP_FRAMES + MEASURED_FRAMES; ++frame) {
    const auto t0 = Clock::now();
    // Each its own walk speed, some stopping now and then.
    for (std::size_t i = 0; i < wrappers.size(); ++i) {
      const float phase = static_cast<float>(frame) * 0.01f + static_cast<float>(i) * 0.37f;
      wrappers[i]->SetFloat(walkSpeed, std::sin(phase) > -0.8f ? 1.5f + std::sin(phase * 3.0f) * 0.5f : 0.0f);
      wrappers[i]->ManagedUpdate();
    }
    anims.Step(FRAME, FRAME);  // the animation's place in the frame, before drawing
    const auto t1 = Clock::now();
    loop.Frame(FRAME);
    if (frame >= WARMUP_FRAMES) animation.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  f.wrappersUsPerEnemy = Percentile(animation, 0.5) / f.enemies;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  bool instancing = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no-instancing") {
      instancing = false;
    } else {
      sizes.push_back(std::max(1, std::atoi(argv[i])));
    }
  }
  if (sizes.empty()) sizes = {500};
  RegisterGameTypes();
  AssetDatabase db;
  if (!db.LoadAll(GALE_ASSETS_DIR)) {
    for (const auto& e : db.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  const Template* runner = db.Get<Template>("templates/enemies/Runner");
  const Node* model = runner ? runner->Root()->Find("Model") : nullptr;
  if (!model) {
    std::fprintf(stderr, "templates/enemies/Runner has no Model\n");
    return 1;
  }
  std::vector<Figures> all;
  for (const int n : sizes) {
    Figures f;
    f.mode = instancing ? "instanced" : "animated";
    f.enemies = n;
    InstancedAnimationManager::Instance().Reset();
    InstancedAnimationManager::Instance().SetInstancingEnabled(instancing);
    RunPlay(*model, instancing, f);
    InstancedAnimationManager::Instance().Reset();
    InstancedAnimationManager::Instance().SetInstancingEnabled(instancing);
    Time::Reset();
    Layers::SetName(8, "PlayerWall");
    RunWrappers(*runner, f);
    Layers::ResetNames();
    std::printf(
        "%s enemies %4d (awake %4d, rig parts %d)  frame median %7.3f ms  p95 %7.3f ms  allocations per frame %.2f  |  "
        "crowd draw calls %zu (frame %d)  |  animation system %.3f us per enemy  |  wrappers and players %.3f us per enemy\n",
        f.mode, f.enemies, f.awake, f.parts, f.frameMs, f.frameP95Ms, f.allocsPerFrame, f.crowdDraws, f.frameDraws,
        f.playersUsPerEnemy, f.wrappersUsPerEnemy);
    std::fflush(stdout);
    all.push_back(f);
  }
  std::string json = std::string("{\"program\": \"bench_frame_instanced\", \"mode\": \"") + (instancing ? "instanced" : "animated") + "\"";
  char buf[512];
  for (const Figures& f : all) {
    std::snprintf(buf, sizeof buf,
                  ", \"ms_per_frame_%d\": %.3f, \"p95_ms_per_frame_%d\": %.3f, \"allocs_per_frame_%d\": %.2f, "
                  "\"crowd_draw_calls_%d\": %zu, \"rig_parts\": %d, \"anim_us_per_enemy_%d\": %.3f",
                  f.enemies, f.frameMs, f.enemies, f.frameP95Ms, f.enemies, f.allocsPerFrame, f.enemies, f.crowdDraws, f.parts,
                  f.enemies, f.wrappersUsPerEnemy);
    json += buf;
  }
  json += "}";
  std::printf("%s\n", json.c_str());
  return 0;
}
