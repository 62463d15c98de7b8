#pragma once
// Registers the navigation types designer data names: the settings asset and the agent.
void RegisterNavTypes();
