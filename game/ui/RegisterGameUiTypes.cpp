/*
 * Ties each listed interface type to a string name in the TypeRegistry, widgets first, then the
 * menu framework, and leaves the screens to RegisterScreensTypes at the end. Where a second
 * template argument is given to a menu type, it is that type's direct base class, so the argument
 * has to follow if the class is moved under another parent.
 */
#include "game/ui/RegisterGameUiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/ui/framework/UIConfirmPopup.h"
#include "game/ui/framework/UIInputBlocker.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/framework/UIMenuBase.h"
#include "game/ui/framework/UIMenusController.h"
#include "game/ui/framework/UIMessagePopup.h"
#include "game/ui/UIRootController.h"
#include "game/ui/framework/UITheme.h"
#include "game/ui/framework/UIThemeStyle.h"
#include "game/ui/framework/UITouchable.h"
#include "game/ui/overlays/UITutoHint.h"
#include "game/ui/screens/RegisterScreensTypes.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIBestScorePanel.h"
#include "game/ui/widgets/UIDebugToggle.h"
#include "game/ui/widgets/UIHoldButton.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIIncrementableGauge.h"
#include "game/ui/widgets/UIMoveToTarget.h"
#include "game/ui/widgets/UINonDrawingGraphic.h"
#include "game/ui/widgets/UIRandomRotation.h"
#include "game/ui/UIToggleABTest.h"
#include "game/ui/widgets/UIToggleOffGraphic.h"

void RegisterGameUiTypes() {
  // Stands ahead of the using directive, so the name resolves without the help of Toolkit. The
  // lines after it can name global and Toolkit types alike.
  TypeRegistry::Register<UITutoHint, Behaviour>("UITutoHint");
  using namespace Toolkit;
  // Widgets first: the menus refer to them.
  TypeRegistry::Register<TextWrapper, Behaviour>("TextWrapper");
  TypeRegistry::Register<UIIncrementableCounter, Behaviour>("UIIncrementableCounter");
  TypeRegistry::Register<UIIncrementableGauge, Behaviour>("UIIncrementableGauge");
  TypeRegistry::Register<UIMoveToTarget, Behaviour>("UIMoveToTarget");
  TypeRegistry::Register<UIRandomRotation, Behaviour>("UIRandomRotation");
  TypeRegistry::Register<UIToggleOffGraphic, Behaviour>("UIToggleOffGraphic");
  TypeRegistry::Register<UIBestScorePanel, Behaviour>("UIBestScorePanel");
  TypeRegistry::Register<UINonDrawingGraphic, InvisibleGraphic>("UINonDrawingGraphic");
  TypeRegistry::Register<UIHoldButton, Behaviour>("UIHoldButton");
  TypeRegistry::Register<UIDebugToggle, Behaviour>("UIDebugToggle");
  TypeRegistry::Register<UIToggleABTest, Behaviour>("UIToggleABTest");

  // No base argument: UITheme derives straight from Asset and is shared data rather than a
  // behaviour on a node.
  TypeRegistry::Register<UITheme>("UITheme");
  TypeRegistry::Register<UIThemeStyle, Behaviour>("UIThemeStyle");
  TypeRegistry::Register<UITouchable, InvisibleGraphic>("UITouchable");
  // Derives straight from Component, not Behaviour, hence no base argument here either.
  TypeRegistry::Register<UIInputBlocker>("UIInputBlocker");
  TypeRegistry::Register<UIMenuBase, Behaviour>("UIMenuBase");
  TypeRegistry::Register<UIMenusController, Behaviour>("UIMenusController");
  // UIMenuBase, UIMenu and the two popups stand in order of derivation, so each of these bases is
  // registered before a type that names it.
  TypeRegistry::Register<UIMenu, UIMenuBase>("UIMenu");
  TypeRegistry::Register<UIConfirmPopup, UIMenu>("UIConfirmPopup");
  TypeRegistry::Register<UIMessagePopup, UIMenu>("UIMessagePopup");
  TypeRegistry::Register<UIRootController, Behaviour>("UIRootController");

  RegisterScreensTypes();
}
