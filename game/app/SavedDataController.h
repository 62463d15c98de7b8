#pragma once
// The game's saved-data controller, bound to its SavedData record. A fresh record is exactly
// the constructed one.
#include "engine/data/Reflector.h"
#include "game/app/SavedData.h"
#include "game/toolkit/ToolkitSavedDataController.h"

class SavedDataController : public Toolkit::SavedDataController<SavedData> {
 public:
  static void Reflect(Reflector<SavedDataController>& r) {
    r.Field<std::string>("dataPath", &SavedDataController::dataPath);
  }
};
