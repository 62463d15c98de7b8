#pragma once
// A state of a level run, with the input routing of that state. Missing callbacks mean
// the state ignores that input.
#include <functional>

#include "engine/core/math/Vector2.h"
#include "game/level/StateBase.h"

class GameStateType : public Toolkit::StateBase<GameStateType> {
 public:
  std::function<void()> inputDownAction;
  std::function<void(Vector2)> inputMoveAction;
  std::function<void()> inputUpAction;
  std::function<void()> inputCancelAction;
};
