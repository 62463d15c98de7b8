// Frame cost of submitting instanced characters and particles through the render system
// (null device: the CPU side of culling, sorting, batching and particle simulation), its
// draw calls, and heap allocations per steady frame. Ends with one JSON line of figures;
// the goal is a draw-call count that does not grow with the number of characters.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace {

struct Figures {
  double cpuMs = 0.0;
  int drawCalls = 0;
  double allocsPerFrame = 0.0;
  int particles = 0;
};
std::map<std::string, Figures> results;

// A crowd on a field in front of the camera, three materials for body, eyes and pupils,
// and one burst of 300 particles.
struct Crowd {
  Scene scene;
  FrameLoop loop{scene};
  RenderSystem render;
  std::unique_ptr<Mesh> body = Mesh::CreateFromParts(
      {{PrimitiveType::CAPSULE, {0.9f, 1.8f, 0.9f}, {0, 0.9f, 0}, {}, 0, 16},
       {PrimitiveType::SPHERE, {0.26f, 0.3f, 0.2f}, {-0.17f, 1.42f, 0.38f}, {}, 1, 12},
       {PrimitiveType::SPHERE, {0.26f, 0.3f, 0.2f}, {0.17f, 1.42f, 0.38f}, {}, 1, 12},
       {PrimitiveType::SPHERE, {0.12f, 0.14f, 0.08f}, {-0.17f, 1.42f, 0.47f}, {}, 2, 8}});
  Material skin{*Shader::Find("Lit")};
  Material eye{*Shader::Find("Unlit")};
  Material pupil{*Shader::Find("Unlit")};
  Material spark{*Shader::Find("Particles")};

  Crowd(int characters, std::unique_ptr<RenderDevice> device) : render(std::move(device)) {
    render.SetFrameSize(720, 1280);
    loop.AddSystem(render);
    Node* cam = scene.CreateNode("Camera");
    cam->transform.SetPosition({0, 30, -25});
    cam->transform.SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>()->farClipPlane = 500.0f;
    scene.CreateNode("Sun")->AddComponent<Light>();
    const int side = 50;
    for (int i = 0; i < characters; ++i) {
      Node* n = scene.CreateNode("Enemy");
      n->transform.SetPosition({(i % side) * 1.2f - side * 0.6f, 0, (i / side) * 1.2f});
      auto* r = n->AddComponent<MeshRenderer>();
      r->mesh = body.get();
      r->SetSharedMaterials({&skin, &eye, &pupil});
    }
    Node* fx = scene.CreateNode("Burst");
    fx->transform.SetPosition({0, 2, 10});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.maxParticles = 300;
    ps->main.startLifetime = 1000.0f;  // all 300 stay alive: a steady particle load
    ps->main.startSpeed = MinMaxFloat(0.1f, 0.5f);
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 300}};
    ps->shape.shapeType = ParticleShape::SPHERE;
    for (int i = 0; i < 5; ++i) loop.Frame(1.0f / 60.0f);  // warm the buffers
  }
};

void Measure(benchmark::State& state, const std::string& prefix, std::unique_ptr<RenderDevice> device) {
  const int characters = static_cast<int>(state.range(0));
  Crowd crowd(characters, std::move(device));
  long long frames = 0;
  const long long allocBefore = AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    crowd.loop.Frame(1.0f / 60.0f);
    ++frames;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const RenderStats& s = crowd.render.Stats();
  Figures f;
  f.cpuMs = ms / static_cast<double>(std::max(frames, 1LL));
  f.drawCalls = s.drawCalls;
  f.allocsPerFrame = static_cast<double>(AllocationCount() - allocBefore) / static_cast<double>(std::max(frames, 1LL));
  f.particles = s.particles;
  results[prefix + std::to_string(characters)] = f;
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["particles"] = s.particles;
  state.counters["allocs_per_frame"] = f.allocsPerFrame;
}
void BM_SubmitCrowd(benchmark::State& state) { Measure(state, "", CreateNullRenderDevice()); }
BENCHMARK(BM_SubmitCrowd)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same through the OpenGL ES device on an offscreen context, when there is one. On a
// machine without a GPU the driver rasterises in software and the frame time is mostly
// that work, so it is reported as a whole frame ("gl_frame_ms"), not as submission cost.
std::unique_ptr<Window> glWindow;
void BM_SubmitCrowdGl(benchmark::State& state) {
  std::string error;
  if (!glWindow) {
    WindowConfig config;
    config.offscreen = true;
    config.width = 720;
    config.height = 1280;
    glWindow = Window::Open(config, error);
  }
  auto device = glWindow ? CreateGlRenderDevice(GlDeviceOptions{}, error) : nullptr;
  if (!device) {
    state.SkipWithError(("no offscreen GL: " + error).c_str());
    return;
  }
  Measure(state, "gl_", std::move(device));
}
BENCHMARK(BM_SubmitCrowdGl)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  glWindow.reset();
  std::string line = "{\"program\":\"bench_render\"";
  for (const auto& [key, f] : results) {
    const bool gl = key.rfind("gl_", 0) == 0;
    const std::string n = gl ? key.substr(3) : key;
    const std::string p = gl ? "gl_" : "";
    line += fmt::format(",\"{0}{1}_{2}\":{3:.4f},\"{0}draw_calls_{2}\":{4},\"{0}allocs_per_frame_{2}\":{5:.2f}", p,
                        gl ? "frame_ms" : "cpu_ms", n, f.cpuMs, f.drawCalls, f.allocsPerFrame);
  }
  if (!results.empty()) line += fmt::format(",\"particles\":{}", results.begin()->second.particles);
  line += "}\n";
  std::fputs(line.c_str(), stdout);
  return 0;
}
