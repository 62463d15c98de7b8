/*
 * Fills the type registry with one asset type and the behaviours of level play, each under a text
 * name equal to its class name. A single function does it all, with no condition and no state of
 * its own.
 */
#include "game/level/RegisterLevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/level/BGBuilding.h"
#include "game/level/CompleteSectionSpawner.h"
#include "game/level/CoreBehaviour.h"
#include "game/level/CoreController.h"
#include "game/level/LevelAudio.h"
#include "game/level/CoreDef.h"
#include "game/level/CoreDefProvider.h"
#include "game/level/PhysicMaterialFixer.h"
#include "game/level/PhysicSubSteps.h"
#include "game/level/Section.h"
#include "game/level/SectionMarkers.h"
#include "game/level/SectionTransition.h"
#include "game/level/TutoController.h"

void RegisterLevelTypes() {
  // The one entry without Behaviour as second type argument: CoreDef is registered on its own, the
  // others as kinds of Behaviour.
  TypeRegistry::Register<CoreDef>("CoreDef");
  TypeRegistry::Register<CoreController, Behaviour>("CoreController");
  TypeRegistry::Register<LevelAudio, Behaviour>("LevelAudio");
  TypeRegistry::Register<Section, Behaviour>("Section");
  TypeRegistry::Register<SectionTransition, Behaviour>("SectionTransition");
  // These four marker types all come from SectionMarkers.h, so they have no headers of their own
  // above.
  TypeRegistry::Register<AIWaveCont, Behaviour>("AIWaveCont");
  TypeRegistry::Register<AISpawnGroupPos, Behaviour>("AISpawnGroupPos");
  TypeRegistry::Register<AISpawnGroup, Behaviour>("AISpawnGroup");
  TypeRegistry::Register<AISpawnPos, Behaviour>("AISpawnPos");
  TypeRegistry::Register<CompleteSectionSpawner, Behaviour>("CompleteSectionSpawner");
  TypeRegistry::Register<BGBuilding, Behaviour>("BGBuilding");
  TypeRegistry::Register<PhysicSubSteps, Behaviour>("PhysicSubSteps");
  TypeRegistry::Register<PhysicMaterialFixer, Behaviour>("PhysicMaterialFixer");
  TypeRegistry::Register<CoreDefProvider, Behaviour>("CoreDefProvider");
  TypeRegistry::Register<CoreBehaviour, Behaviour>("CoreBehaviour");
  // TutoController is registered as a Behaviour although its direct base is
  // Toolkit::UniqueInstance.
  TypeRegistry::Register<TutoController, Behaviour>("TutoController");
}
