#pragma once
// The game's base of all its menus: a menu that knows the application controller. The
// root controller calls Setup once, at its creation, for every menu below it.
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/framework/UIMenuBase.h"

class AppController;

class UIMenu : public Toolkit::UIMenuBase {
 public:
  Ref<AppController> appController;

  // Stores the controller, then OnSetup.
  void Setup(Ref<AppController> controller) {
    appController = controller;
    OnSetup();
  }
  // Menus subscribe to the controllers' events here.
  virtual void OnSetup() {}

  static void Reflect(Reflector<UIMenu>&) {}
};
