// The instanced look of an enemy crowd: copies of the shipped light enemy, awake, their
// wrappers given a walk speed every frame as their characters do, stepped by the real
// frame loop with the animation and render systems (null device). Prints the crowd's draw
// calls (at most one per rig part whatever its size), the animation's CPU time per enemy
// (the wrappers' parameters and sequence steps plus the instanced players' step) and the
// whole frame, then one JSON line of figures. Optional argument: the crowd size (500).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/InstancedAnimationManager.h"
#include "engine/anim/InstancedCrowdRenderer.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/actors/AI.h"
#include "game/actors/Character.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARMUP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int enemies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  RegisterGameTypes();
  AssetDatabase db;
  if (!db.LoadAll(GALE_ASSETS_DIR)) {
    for (const auto& e : db.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  const Template* runner = db.Get<Template>("templates/enemies/Runner");
  if (!runner) return 1;
  InstancedAnimationManager::Instance().Reset();
  Time::Reset();
  Layers::SetName(8, "PlayerWall");
  Layers::SetName(10, "Enemy");
  int parts = 0;
  {  // the scene's copies go before the assets they use
    Scene scene;
    FrameLoop loop(scene);
    AnimationSystem anims(scene);
    RenderSystem render(CreateNullRenderDevice());
    loop.AddSystem(render);
    Node* cam = scene.CreateNode("Camera");
    cam->transform.SetPosition({0, 40, -40});
    cam->transform.SetForward(Vector3{0, -1, 1}.Normalized());
    cam->AddComponent<Camera>();
    auto* crowd = scene.CreateNode("Crowds")->AddComponent<InstancedCrowdRenderer>();
    std::vector<AnimatorWrapper*> wrappers;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemies))));
    for (int i = 0; i < enemies; ++i) {
      Node* n = Instantiate(*runner, nullptr);
      n->transform.SetPosition({static_cast<float>(i % side) * 1.3f - 20.0f, 0, static_cast<float>(i / side) * 1.3f - 20.0f});
      n->GetComponent<AI>()->SetActivated(true);
      wrappers.push_back(n->GetComponent<Character>()->anim.Get());
    }
    parts = wrappers.front()->instancedPlayerData.animInstanced->library->PartCount();
    const int walkSpeed = Animator::StringToHash("WalkSpeed");
    std::vector<double> frames, animation;
    long long allocs = 0;
    for (int f = 0; f < WARMUP_FRAMES + MEASURED_FRAMES; ++f) {
      const long long a0 = AllocationCount();
      const auto t0 = Clock::now();
      // As the characters' frame: a walk speed (each its own, some stopping), then the step.
      for (std::size_t i = 0; i < wrappers.size(); ++i) {
        const float phase = static_cast<float>(f) * 0.01f + static_cast<float>(i) * 0.37f;
        const float speed = std::sin(phase) > -0.8f ? 1.5f + std::sin(phase * 3.0f) * 0.5f : 0.0f;
        wrappers[i]->SetFloat(walkSpeed, speed);
        wrappers[i]->ManagedUpdate();
      }
      const auto t1 = Clock::now();
      anims.Step(FRAME, FRAME);  // the animation's place in the frame, before drawing
      const auto t2 = Clock::now();
      loop.Frame(FRAME);
      const auto t3 = Clock::now();
      if (f < WARMUP_FRAMES) continue;
      allocs += AllocationCount() - a0;
      animation.push_back(std::chrono::duration<double, std::micro>((t1 - t0) + (t2 - t1)).count());
      frames.push_back(std::chrono::duration<double, std::milli>(t3 - t0).count());
    }
    std::vector<InstancedDraw> draws;
    crowd->AppendInstancedDraws(draws);
    const double perEnemyUs = Median(animation) / enemies;
    std::printf(
        "instanced enemies %d (rig parts %d)  crowd draw calls %zu (frame draw calls %d)  |  animation %.3f us per enemy  |  "
        "frame median %.3f ms  allocations per frame %.2f\n",
        enemies, parts, draws.size(), render.Stats().drawCalls, perEnemyUs, Median(frames),
        static_cast<double>(allocs) / MEASURED_FRAMES);
    std::printf(
        "{\"program\": \"bench_frame_instanced\", \"instanced_enemies\": %d, \"rig_parts\": %d, \"crowd_draw_calls_%d\": %zu, "
        "\"anim_us_per_enemy_%d\": %.3f, \"ms_per_frame_instanced_%d\": %.3f, \"allocs_per_frame_instanced_%d\": %.2f}\n",
        enemies, parts, enemies, draws.size(), enemies, perEnemyUs, enemies, Median(frames), enemies,
        static_cast<double>(allocs) / MEASURED_FRAMES);
  }
  return 0;
}
