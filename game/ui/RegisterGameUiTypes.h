#pragma once
// Lists the game interface's component types in the type registry.
void RegisterGameUiTypes();
