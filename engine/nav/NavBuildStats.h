#pragma once
// What the last build of one navigation mesh produced and what it cost.
struct NavBuildStats {
  int inputTriangles = 0;
  int tiles = 0;       // tiles holding at least one polygon
  int polygons = 0;
  double milliseconds = 0.0;
};
