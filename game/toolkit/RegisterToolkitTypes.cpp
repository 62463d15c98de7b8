#include "game/toolkit/RegisterToolkitTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/toolkit/DisableOnStart.h"
#include "game/toolkit/PlaceBetween.h"
#include "game/toolkit/PooledObject.h"
#include "game/toolkit/PoolsManager.h"

void RegisterToolkitTypes() {
  using namespace Toolkit;
  TypeRegistry::Register<PooledObject, Behaviour>("PooledObject");
  TypeRegistry::Register<PoolsManager, Behaviour>("PoolsManager");
  TypeRegistry::Register<DisableOnStart, Behaviour>("DisableOnStart");
  TypeRegistry::Register<PlaceBetween, Behaviour>("PlaceBetween");
}
