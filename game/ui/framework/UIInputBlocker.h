#pragma once
// Marks a graphic's node as interface that keeps touches from the game (UIUtils::IsInputBlocked).
#include "engine/core/Component.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class UIInputBlocker : public Component {
 public:
  static void Reflect(Reflector<UIInputBlocker>&) {}
};

}  // namespace Toolkit
