#pragma once
// Registers the characters, player, camera and level-object types named in designer data.
void RegisterActorsTypes();
