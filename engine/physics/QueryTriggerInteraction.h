#pragma once
// Whether a query answers trigger colliders. USE_GLOBAL follows the world's setting.
#include <cstdint>

enum class QueryTriggerInteraction : uint8_t { USE_GLOBAL, IGNORE, COLLIDE };
