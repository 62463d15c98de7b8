#pragma once
// Lists the screens' component types in the type registry.
void RegisterScreensTypes();
