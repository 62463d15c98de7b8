#include "game/app/RegisterGameTypes.h"

#include "engine/audio/RegisterAudioTypes.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/toolkit/RegisterToolkitTypes.h"

void RegisterGameTypes() {
  // Engine layers first: game types build on their base types.
  RegisterDataTypes();
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterToolkitTypes();
}
