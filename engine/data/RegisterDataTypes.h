#pragma once
// Registers the types this layer defines (Behaviour's fields, tree assets, loop settings).
void RegisterDataTypes();
