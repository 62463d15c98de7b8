#pragma once
// The look page's recolouring of the theme's special materials (the shared copies that
// AmbianceSpecialColor puts on renderers): a tester picks one, edits its colour live, and
// puts the theme's colour back.
#include <string_view>

#include "engine/data/Color.h"

namespace Ambiance {
class AmbianceController;
}

namespace SpecialMaterialTint {

// Widgets for the panel's look page.
void Widgets();
// Gives special material `id` the main colour `color` (and its tint, when its shader has one).
// False for an id the controller does not hold.
bool Set(Ambiance::AmbianceController& controller, std::string_view id, Color color);
// Back to the colour the applied theme gives `id`, or its reference material's when the theme
// names none. False for an id the controller does not hold.
bool Reset(Ambiance::AmbianceController& controller, std::string_view id);

}  // namespace SpecialMaterialTint
