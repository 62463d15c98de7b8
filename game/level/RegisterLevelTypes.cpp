#include "game/level/RegisterLevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/level/CoreController.h"
#include "game/level/CoreDef.h"
#include "game/level/Section.h"
#include "game/level/TutoController.h"

void RegisterLevelTypes() {
  TypeRegistry::Register<CoreDef>("CoreDef");
  TypeRegistry::Register<CoreController, Behaviour>("CoreController");
  TypeRegistry::Register<Section, Behaviour>("Section");
  TypeRegistry::Register<TutoController, Behaviour>("TutoController");
}
