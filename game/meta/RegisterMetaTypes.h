#pragma once
// Lists the meta-game's component and asset types in the type registry.
void RegisterMetaTypes();
