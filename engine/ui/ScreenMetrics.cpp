/*
 * Hands out Screen's current width and height as floats.
 */
#include "engine/ui/ScreenMetrics.h"

#include "engine/input/Screen.h"

Vector2 ScreenMetrics::Size() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }
