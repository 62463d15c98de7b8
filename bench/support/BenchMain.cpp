/*
 * Collects the headline figures while the console report runs: the benchmark library hands
 * finished runs to ReportRuns, which appends a quoted name and time for each run kept. The string
 * is complete only once RunSpecifiedBenchmarks has returned, so the JSON line is printed last.
 */
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // Aggregate rows such as mean and median are left out, as are failed runs.
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string key = r.benchmark_name();
      // Turns "BM_Sort<int>/64" into "BM_Sort_int__64".
      for (char& c : key) {
        if (c == '/' || c == ':' || c == '<' || c == '>') c = '_';
      }
      if (!figures_.empty()) figures_ += ',';
      figures_ += '"';
      figures_ += key;
      figures_ += "_ns\":";
      figures_ += std::to_string(r.GetAdjustedRealTime());
    }
  }
  const std::string& Figures() const { return figures_; }

 private:
  std::string figures_;
};

}  // namespace

int RunBenchmarksWithSummary(int argc, char** argv, const char* program) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("{\"bench\":\"%s\",%s}\n", program, reporter.Figures().c_str());
  return 0;
}
