#pragma once
// Registers the physics components and the physics settings asset with the type registry,
// after RegisterDataTypes (Behaviour must be known first).
void RegisterPhysicsTypes();
