#pragma once
// A device that draws nothing: headless runs and tests.
#include <memory>

#include "engine/render/RenderDevice.h"

std::unique_ptr<RenderDevice> CreateNullRenderDevice();
