#pragma once
// The one list of every component and asset type that designer data may name.
// Safe to call more than once.
void RegisterGameTypes();
