#pragma once
// The weapon definition, the weapon and its attack and size behaviours.
void RegisterWeaponsTypes();
