/*
 * Fills the type registry in one pass: the engine modules' functions run first, then those of the
 * game's modules, and last come the types registered directly here. The order of the calls carries
 * the dependency between the layers, so a new module belongs after the ones whose types it builds
 * on.
 */
#include "game/RegisterGameTypes.h"

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/data/RegisterDataTypes.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/RegisterActorsTypes.h"
#include "game/ambiance/RegisterAmbianceTypes.h"
#include "game/app/AppController.h"
#include "game/app/AppSettings.h"
#include "game/app/MetaDef.h"
#include "game/app/PauseController.h"
#include "game/app/SavedDataController.h"
#include "game/app/VersionData.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/meta/IdleController.h"
#include "game/meta/MissionDef.h"
#include "game/meta/MissionsController.h"
#include "game/meta/MissionsDef.h"
#include "game/meta/RegisterMetaTypes.h"
#include "game/services/RegisterServicesTypes.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/toolkit/RegisterToolkitTypes.h"
#include "game/ui/RegisterGameUiTypes.h"
#include "game/weapons/RegisterWeaponsTypes.h"

void RegisterGameTypes() {
  // Engine layers first: game types build on their base types.
  RegisterDataTypes();
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
  // The game's own modules start here, after all the engine ones.
  RegisterToolkitTypes();
  RegisterMetaTypes();
  RegisterLevelTypes();
  RegisterActorsTypes();
  RegisterWeaponsTypes();
  RegisterServicesTypes();
  RegisterGameUiTypes();
  RegisterAmbianceTypes();
  // Definition types such as this one are registered without a base argument, while the components
  // below pass Behaviour as theirs.
  TypeRegistry::Register<MetaDef>("MetaDef");
  TypeRegistry::Register<SavedDataController, Behaviour>("SavedDataController");
  TypeRegistry::Register<AppController, Behaviour>("AppController");
  TypeRegistry::Register<IdleController, Behaviour>("IdleController");
  TypeRegistry::Register<MissionDef>("MissionDef");
  TypeRegistry::Register<MissionsDef>("MissionsDef");
  TypeRegistry::Register<MissionsController, Behaviour>("MissionsController");
  TypeRegistry::Register<AnalyticsController, Behaviour>("AnalyticsController");
  TypeRegistry::Register<AppSettings, Behaviour>("AppSettings");
  // The name is a separate string, not taken from the C++ type: data says "PauseController"
  // without the Toolkit namespace, and renaming the class leaves the name in data unchanged as
  // long as this string stays.
  TypeRegistry::Register<Toolkit::PauseController, Behaviour>("PauseController");
  TypeRegistry::Register<Toolkit::VersionData>("VersionData");
}
