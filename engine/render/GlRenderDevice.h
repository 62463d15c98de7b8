#pragma once
// The OpenGL ES 3.0 device. Needs a current context (the window makes one); answers null
// with a reason when the context lacks what the device needs.
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

struct GlDeviceOptions {
  int msaaSamples = 4;  // of the frame target [Limit: 0, 2, 4, 8]
};

std::unique_ptr<RenderDevice> CreateGlRenderDevice(const GlDeviceOptions& options, std::string& error);
