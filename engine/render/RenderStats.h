#pragma once
// What the last frame drew.
#include <cstdint>

struct RenderStats {
  int drawCalls = 0;      // device draw calls of every pass (3D, particles, trails, UI)
  int batches = 0;        // instanced mesh batches
  int renderers = 0;      // visible renderers submitted
  int64_t triangles = 0;
  int particles = 0;
  int uiQuads = 0;
  int cameraPasses = 0;  // cameras drawn (a depth pre-pass is not counted apart)
};
