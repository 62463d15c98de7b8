// Engine core costs: copying and destroying a 20-node template, dispatching an event to
// listeners, resuming waiting routines.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Carries a plain value and a reference to another node, so that copying the template has to deal
// with both kinds of field.
class Spin : public Behaviour {
 public:
  float speed = 90.0f;
  Ref<Node> pivot;
  void Update() override { transform().Rotate({0, speed * Time::deltaTime, 0}); }
  static void Reflect(Reflector<Spin>& r) { r.Field("speed", &Spin::speed).Field("pivot", &Spin::pivot); }
};

// Every fourth part starts a new branch at the root and the others hang below the part before,
// giving chains 1-3, 4-7, 8-11, 12-15 and 16-19. The root and the nine even parts carry a Spin,
// and the pivots of those nine point back at the root, inside the copied tree.
std::unique_ptr<Template> MakeTwentyNodeTemplate() {
  auto root = Node::CreateDetached("Crate");
  root->AddComponent<Spin>();
  Node* parent = root.get();
  for (int i = 1; i < 20; ++i) {
    Node* n = (i % 4 == 0 ? root.get() : parent)->CreateChild("Part" + std::to_string(i));
    n->transform.SetLocalPosition({static_cast<float>(i), 0, 0});
    if (i % 2 == 0) n->AddComponent<Spin>()->pivot = root.get();
    parent = n;
  }
  return Template::FromTree(std::move(root), "Crate");
}

void BM_InstantiateDestroy20Nodes(benchmark::State& state) {
  RegisterDataTypes();
  TypeRegistry::Register<Spin, Behaviour>("BenchSpin");
  auto tmpl = MakeTwentyNodeTemplate();
  Scene scene;
  for (auto _ : state) {
    Node* copy = Instantiate(*tmpl, &scene.Root());
    // Destroyed at once, so the scene is the same size at the start of each iteration.
    scene.DestroyImmediate(*copy);
  }
}
BENCHMARK(BM_InstantiateDestroy20Nodes);

void BM_EventDispatch(benchmark::State& state) {
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) e.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state) {
    e.Invoke(1);
    benchmark::DoNotOptimize(sum);
  }
  // Counts listener calls, not Invokes: 16 per iteration with 16 listeners.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(16);

class Waiter : public Behaviour {
 public:
  long resumes = 0;
  // Never finishes, so the same routines serve every iteration and no restart is timed.
  Routine Loop() {
    while (true) {
      co_await NextFrame();
      ++resumes;
    }
  }
};

void BM_RoutineResume(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  auto* w = scene.CreateNode("W")->AddComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) w->StartRoutine(w->Loop());
  for (auto _ : state) loop.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Rate and invert together give elapsed time divided by resumes, in seconds: 1000 resumes in a
  // 50 us frame come out as 5e-8, which the console shows as 50n.
  state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithSummary(argc, argv, "core"); }
