#pragma once
// A behaviour that is not a menu but needs the application controller, set up once by the
// root controller at its creation (the HUD, the mission notifications).
#include "engine/core/Ref.h"

class AppController;

class UIAppSetup {
 public:
  virtual ~UIAppSetup() = default;
  virtual void Setup(Ref<AppController> controller) = 0;
};
