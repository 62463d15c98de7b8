#include "game/level/TutoController.h"

#include "game/level/CoreController.h"

void TutoController::Setup(CoreController& core) { core_ = &core; }

void TutoController::LevelWarmup(int64_t /*levelIdx*/, Node* /*dynamicCont*/) {}

void TutoController::LevelStart(Node* /*dynamicCont*/) {}
