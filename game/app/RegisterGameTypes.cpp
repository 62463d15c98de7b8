#include "game/app/RegisterGameTypes.h"

#include "engine/data/RegisterDataTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/toolkit/RegisterToolkitTypes.h"

void RegisterGameTypes() {
  RegisterDataTypes();
  RegisterToolkitTypes();
}
