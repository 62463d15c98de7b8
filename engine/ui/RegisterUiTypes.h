#pragma once
// Registers the user-interface components and assets that designer data may name.
void RegisterUiTypes();
