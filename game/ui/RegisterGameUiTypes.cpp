#include "game/ui/RegisterGameUiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/overlays/UIOverlaysRoot.h"
#include "game/ui/overlays/UIPlayOverlay.h"
#include "game/ui/overlays/UIStartOverlay.h"
#include "game/ui/screens/RegisterScreensTypes.h"

void RegisterGameUiTypes() {
  TypeRegistry::Register<UIStartOverlay, Behaviour>("UIStartOverlay");
  TypeRegistry::Register<UIPlayOverlay, Behaviour>("UIPlayOverlay");
  TypeRegistry::Register<UIOverlaysRoot, Behaviour>("UIOverlaysRoot");
  RegisterScreensTypes();
}
