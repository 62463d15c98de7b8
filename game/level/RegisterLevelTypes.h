#pragma once
// Lists level play's component and asset types in the type registry.
void RegisterLevelTypes();
