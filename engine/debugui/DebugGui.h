#pragma once
// The widget calls of the overlay (Dear ImGui's), for the .cpp files that fill
// DebugOverlay's contents. Keep it out of headers: game headers stay free of ImGui types.
#include <imgui.h>  // IWYU pragma: export
