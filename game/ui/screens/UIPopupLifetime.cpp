/*
 * Starts the countdown on each enable, so a reused copy gets a full one.
 */
#include "game/ui/screens/UIPopupLifetime.h"

#include "engine/core/Node.h"
#include "game/toolkit/PoolsManager.h"

void UIPopupLifetime::OnEnable() { StartRoutine(Toolkit::PoolsManager::DelayReleaseObject(&node(), duration)); }
