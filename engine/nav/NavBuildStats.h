#pragma once
// What the last build of one navigation mesh produced and what it cost.
struct NavBuildStats {
  int inputTriangles = 0;
  int tiles = 0;       // tiles holding at least one polygon
  int polygons = 0;
  int threads = 0;     // worker threads the tiles were built on
  double milliseconds = 0.0;
  bool shared = false;  // the mesh of another agent type with the same sizes, reused
};
