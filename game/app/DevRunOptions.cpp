/*
 * Applies the options that act on objects in the scene, which is why BuildScene calls it after
 * instantiating the scene: both controllers are looked up through Instance(). The check for a
 * development run comes before any change.
 */
#include "game/app/DevRunOptions.h"

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Application.h"
#include "game/ambiance/AmbianceController.h"
#include "game/app/AppController.h"

namespace DevRunOptions {

bool Apply(const CommandLine& options, std::string& error) {
  if ((options.level >= 0 || !options.ambiance.empty() || options.noInstancing) && !Application::isDevelopmentRun) {
    const char* option = options.level >= 0 ? "--level" : !options.ambiance.empty() ? "--ambiance" : "--no-instancing";
    error = std::string(option) + " is for development runs: add --dev";
    return false;
  }
  const Ambiance::AmbianceDef* forced = nullptr;
  if (!options.ambiance.empty()) {
    Ambiance::AmbianceController* ambiance = Ambiance::AmbianceController::Instance();
    const Ambiance::AmbiancesDef* themes = ambiance ? ambiance->ambiancesDef : nullptr;
    forced = themes ? themes->FindByName(options.ambiance) : nullptr;
    // A missing controller, a missing theme list and an unknown name all end here with a null
    // `forced`. The message lists the known themes, or "none" when there is no list.
    if (!forced) {
      std::string known;
      for (const Ambiance::AmbianceDef* a : themes ? themes->ambiances : std::vector<const Ambiance::AmbianceDef*>{}) {
        known += (known.empty() ? "" : ", ") + a->Name();
      }
      error = "--ambiance " + options.ambiance + ": no such theme (known: " + (known.empty() ? "none" : known) + ")";
      return false;
    }
    // `forced` can only have come through `ambiance`, so the controller is not null here.
    ambiance->ForceAmbiance(forced);
  }
  if (options.noInstancing) InstancedAnimationManager::Instance().SetInstancingEnabled(false);
  if (options.level >= 0) {
    AppController* app = AppController::Instance();
    if (!app) {
      error = "--level needs the scene's application controller, there is none";
      return false;
    }
    app->SetLevel(SavedDataTUType::LEVEL_IDX, options.level);
  }
  return true;
}

}  // namespace DevRunOptions
