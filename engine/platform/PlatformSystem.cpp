/*
 * Passes the frame's unscaled time step on to Platform::Tick.
 */
#include "engine/platform/PlatformSystem.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

void PlatformSystem::BeginFrame() { Platform::Tick(Time::unscaledDeltaTime); }
