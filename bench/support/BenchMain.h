#pragma once
// Runs the registered benchmarks with the console report, then prints one JSON line of
// headline figures: {"<benchmark name>_ns": <real time per iteration>, ...}, so that a
// script can compare runs.
int RunBenchmarksWithSummary(int argc, char** argv, const char* program);
