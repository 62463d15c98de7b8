#include "game/meta/RegisterMetaTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/meta/IdleController.h"
#include "game/meta/MissionsController.h"

void RegisterMetaTypes() {
  TypeRegistry::Register<IdleController, Behaviour>("IdleController");
  TypeRegistry::Register<MissionsController, Behaviour>("MissionsController");
}
