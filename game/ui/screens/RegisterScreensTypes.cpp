/*
 * Enters the screens' component types in the type registry, each under a string equal to its class
 * name and paired with a base type. The full-screen menus and the rewards popup give UIMenu as
 * that base, the smaller parts give Behaviour. Registration is a template call on the class
 * itself, so each type's header is included above.
 */
#include "game/ui/screens/RegisterScreensTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/screens/UIAlignToWorldPosition.h"
#include "game/ui/screens/UIAlignToWorldTarget.h"
#include "game/ui/screens/UICoreGame.h"
#include "game/ui/screens/UIGameOver.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UILevelSectionsProgression.h"
#include "game/ui/screens/UIMainMenu.h"
#include "game/ui/screens/UIPopupLifetime.h"
#include "game/ui/screens/UIRewardsPopup.h"
#include "game/ui/screens/UISection.h"
#include "game/ui/screens/UITargetArrow.h"
#include "game/ui/screens/UIVictory.h"
#include "game/ui/screens/UIWeaponReward.h"
#include "game/ui/screens/UIUpgradeButton.h"
#include "game/ui/screens/UIWeaponChange.h"
#include "game/ui/screens/UIWeaponChangeSlot.h"
#include "game/ui/screens/UIWeaponChoice.h"
#include "game/ui/screens/UIWeaponSlots.h"

void RegisterScreensTypes() {
  // The string is not tied to the class by the compiler: renaming the class leaves the registered
  // name as it was, so the two have to be changed together by hand.
  TypeRegistry::Register<UIAlignToWorldPosition, Behaviour>("UIAlignToWorldPosition");
  TypeRegistry::Register<UIAlignToWorldTarget, Behaviour>("UIAlignToWorldTarget");
  TypeRegistry::Register<UITargetArrow, Behaviour>("UITargetArrow");
  TypeRegistry::Register<UISection, Behaviour>("UISection");
  TypeRegistry::Register<UILevelSectionsProgression, Behaviour>("UILevelSectionsProgression");
  TypeRegistry::Register<UIPopupLifetime, Behaviour>("UIPopupLifetime");
  TypeRegistry::Register<UIHUD, Behaviour>("UIHUD");
  // The base here is UIMenu, not Behaviour, since the class derives from it; UIMenu itself is not
  // registered in this function.
  TypeRegistry::Register<UICoreGame, UIMenu>("UICoreGame");
  TypeRegistry::Register<UIGameOver, UIMenu>("UIGameOver");
  TypeRegistry::Register<UIWeaponReward, UIMenu>("UIWeaponReward");
  TypeRegistry::Register<UIVictory, UIMenu>("UIVictory");
  TypeRegistry::Register<UIWeaponSlots, Behaviour>("UIWeaponSlots");
  TypeRegistry::Register<UIWeaponChoice, UIMenu>("UIWeaponChoice");
  TypeRegistry::Register<UIWeaponChangeSlot, Behaviour>("UIWeaponChangeSlot");
  TypeRegistry::Register<UIWeaponChange, UIMenu>("UIWeaponChange");
  TypeRegistry::Register<UIUpgradeButton, Behaviour>("UIUpgradeButton");
  TypeRegistry::Register<UIRewardsPopup, UIMenu>("UIRewardsPopup");
  TypeRegistry::Register<UIMainMenu, UIMenu>("UIMainMenu");
}
