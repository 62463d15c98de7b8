// Mixer cost: one device buffer (1024 stereo frames) with 8, 32 and 64 voices playing,
// pitched and panned. Also counts heap allocations per buffer, which must stay at 0 in
// steady play: the mixer may run on the device's thread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

namespace {
std::atomic<int64_t> allocations{0};
}

// Counting replacements of the global allocator; GCC cannot see that they pair up.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_MixBuffer(benchmark::State& state) {
  ClipSynthParams p;
  p.waveform = Waveform::SAW;
  p.sustain = 2.0f;
  auto clip = AudioClip::Synthesize("saw", p);
  VoiceMixer mixer(48000);
  for (int i = 0; i < state.range(0); ++i) {
    VoiceSettings s;
    s.loop = true;
    s.pitch = 0.5f + 0.03f * static_cast<float>(i);
    s.pan = -1.0f + 2.0f * static_cast<float>(i) / 64.0f;
    s.volume = 0.1f;
    mixer.Start(*clip, s, i);
  }
  std::vector<float> out(2 * 1024);
  mixer.Render(out.data(), 1024);  // warm-up
  const int64_t before = allocations.load();
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_buffer"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(64);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithSummary(argc, argv, "bench_audio"); }
