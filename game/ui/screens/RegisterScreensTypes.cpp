#include "game/ui/screens/RegisterScreensTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/screens/UIAlignToWorldPosition.h"
#include "game/ui/screens/UIAlignToWorldTarget.h"
#include "game/ui/screens/UITargetArrow.h"

void RegisterScreensTypes() {
  TypeRegistry::Register<UIAlignToWorldPosition, Behaviour>("UIAlignToWorldPosition");
  TypeRegistry::Register<UIAlignToWorldTarget, Behaviour>("UIAlignToWorldTarget");
  TypeRegistry::Register<UITargetArrow, Behaviour>("UITargetArrow");
}
