/*
 * Makes the settings asset and the agent behaviour known to the type registry by name.
 */
#include "engine/nav/RegisterNavTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSettings.h"

void RegisterNavTypes() {
  TypeRegistry::Register<NavigationSettings>("NavigationSettings");
  TypeRegistry::Register<NavMeshAgent, Behaviour>("NavMeshAgent");
}
