/*
 * Recolours the materials the ambiance controller holds, in place. Widgets draws the picker and
 * sends edits through Set and Reset; Reset works out the theme's colour and hands it to Set, so
 * both write the same properties.
 */
#include "game/debug/SpecialMaterialTint.h"

#include <string>

#include "engine/debugui/DebugGui.h"
#include "engine/render/Material.h"
#include "game/ambiance/AmbianceController.h"

namespace SpecialMaterialTint {

bool Set(Ambiance::AmbianceController& controller, std::string_view id, Color color) {
  Material* m = controller.GetSpecialMat(id);
  if (!m) return false;
  m->SetColorMain(color);
  if (m->HasProperty("_TintColor")) m->SetColor("_TintColor", color);
  return true;
}

bool Reset(Ambiance::AmbianceController& controller, std::string_view id) {
  const Ambiance::AmbianceDef* theme = controller.CurrentAmbiance();
  // While the controller is on fire the fire theme's colours count; a theme without one keeps its
  // own.
  if (theme && controller.currentlyOnFire && theme->fireAmbiance) theme = theme->fireAmbiance;
  if (const Ambiance::SpecialColorDef* own = theme ? theme->GetSpecialColor(id) : nullptr) {
    return Set(controller, id, own->color);
  }
  const Material* reference = controller.ambiancesDef ? controller.ambiancesDef->GetReferenceMat(id) : nullptr;
  // With no colour to go back to, the material stays as it is and the result only tells whether
  // the id is held.
  return reference ? Set(controller, id, reference->GetColorMain()) : controller.GetSpecialMat(id) != nullptr;
}

void Widgets() {
  auto* controller = Ambiance::AmbianceController::Instance();
  if (!controller || controller->SpecialMats().empty()) {
    ImGui::TextUnformatted("no special materials in this scene");
    return;
  }
  static std::string picked;
  // The pick outlasts a scene change, so an id this controller lacks is replaced by the first one
  // before it is dereferenced below.
  if (!controller->GetSpecialMat(picked)) picked = controller->SpecialMats().begin()->first;
  if (ImGui::BeginCombo("special material", picked.c_str())) {
    for (const auto& [id, material] : controller->SpecialMats()) {
      if (ImGui::Selectable(id.c_str(), id == picked)) picked = id;
    }
    ImGui::EndCombo();
  }
  const Color current = controller->GetSpecialMat(picked)->GetColorMain();
  float rgba[4] = {current.r, current.g, current.b, current.a};
  if (ImGui::ColorEdit4("colour", rgba)) Set(*controller, picked, Color(rgba[0], rgba[1], rgba[2], rgba[3]));
  if (ImGui::Button("Reset to the theme's colour")) Reset(*controller, picked);
}

}  // namespace SpecialMaterialTint
