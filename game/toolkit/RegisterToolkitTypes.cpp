/*
 * Enters the toolkit's types in the type registry under the names that data gives in "$type", as
 * in "$type": "PrefabSpawner".
 */
#include "game/toolkit/RegisterToolkitTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/toolkit/AudioManager.h"
#include "game/toolkit/ButtonSFX.h"
#include "game/toolkit/DelayedDestroy.h"
#include "game/toolkit/FX.h"
#include "game/toolkit/FXCamAnimator.h"
#include "game/toolkit/PrefabSpawner.h"
#include "game/toolkit/SFXInstance.h"
#include "game/toolkit/DisableOnStart.h"
#include "game/toolkit/FacingCamera.h"
#include "game/toolkit/LocaleDef.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/LocalizedText.h"
#include "game/toolkit/PlaceBetween.h"
#include "game/toolkit/PooledObject.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/ScreenAutorotation.h"
#include "game/toolkit/SortingLayer.h"

// The strings are what data refers to, so renaming a class must leave its string alone unless the
// data changes with it. Records embedded as fields, such as PreloadPrefab, are not entered here;
// their owners reach them through Reflect.
void RegisterToolkitTypes() {
  using namespace Toolkit;
  TypeRegistry::Register<PooledObject, Behaviour>("PooledObject");
  TypeRegistry::Register<PoolsManager, Behaviour>("PoolsManager");
  TypeRegistry::Register<DisableOnStart, Behaviour>("DisableOnStart");
  TypeRegistry::Register<PlaceBetween, Behaviour>("PlaceBetween");
  TypeRegistry::Register<FacingCamera, Behaviour>("FacingCamera");
  TypeRegistry::Register<SortingLayer, Behaviour>("SortingLayer");
  TypeRegistry::Register<ScreenAutorotation, Behaviour>("ScreenAutorotation");
  // LocaleDef and LocalesList are entered without Behaviour as a base, unlike the other types
  // here.
  TypeRegistry::Register<LocaleDef>("LocaleDef");
  TypeRegistry::Register<LocalesList>("LocalesList");
  TypeRegistry::Register<LocalizationManager, Behaviour>("LocalizationManager");
  TypeRegistry::Register<LocalizedText, Behaviour>("LocalizedText");
  TypeRegistry::Register<AudioManager, Behaviour>("AudioManager");
  TypeRegistry::Register<SFXInstance, Behaviour>("SFXInstance");
  TypeRegistry::Register<FX, Behaviour>("FX");
  TypeRegistry::Register<FXCamAnimator, Behaviour>("FXCamAnimator");
  TypeRegistry::Register<PrefabSpawner, Behaviour>("PrefabSpawner");
  TypeRegistry::Register<DelayedDestroy, Behaviour>("DelayedDestroy");
  TypeRegistry::Register<ButtonSFX, Behaviour>("ButtonSFX");
}
