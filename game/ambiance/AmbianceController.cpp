/*
 * A level index or a forced theme enters through SetAmbianceIndex or ForceAmbiance, and both end
 * in SetAmbiance, which does the actual applying. The special colours land on the material copies
 * AwakeInstance made, so those have to exist before the first theme is applied. The base theme and
 * the fire variant are kept apart: the variant only supplies colours, while the base is what
 * listeners read back.
 */
#include "game/ambiance/AmbianceController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace Ambiance {

void AmbianceController::AwakeInstance() {
  specialMats_.clear();
  if (!ambiancesDef) return;
  for (const SpecialMatDef& d : ambiancesDef->specialsMatRef) {
    if (!d.materialRef) continue;
    // Themes write to this copy, so the reference asset keeps its own values and can later give
    // its texture back in ApplySpecialColors.
    auto copy = std::make_unique<Material>(*d.materialRef);
    copy->SetName(d.materialRef->Name() + "_" + d.id);
    // A renderer may still hold an earlier copy of this id; it must outlive it.
    if (auto it = specialMats_.find(d.id); it != specialMats_.end()) retired_.push_back(std::move(it->second));
    specialMats_[d.id] = std::move(copy);
  }
}

Material* AmbianceController::GetSpecialMat(std::string_view id) const {
  auto it = specialMats_.find(id);
  return it == specialMats_.end() ? nullptr : it->second.get();
}

const AmbianceDef* AmbianceController::AmbianceForIndex(int32_t index) const {
  if (!ambiancesDef || ambiancesDef->ambiances.empty()) return nullptr;
  // A count of 0 or less would divide by zero or reverse the order, so it is raised to 1.
  const int32_t per = std::max(changeAmbianceSectionCount, 1);
  const auto count = static_cast<int64_t>(ambiancesDef->ambiances.size());
  // Negative indices (testers) still land on a theme.
  int64_t slot = (static_cast<int64_t>(index) / per) % count;
  // C++ remainders keep the sign of the dividend. With 3 levels per theme and 4 themes, index 13
  // gives 4 % 4 = slot 0, while index -4 gives -1, moved up to slot 3.
  if (slot < 0) slot += count;
  return ambiancesDef->ambiances[static_cast<std::size_t>(slot)];
}

void AmbianceController::SetAmbianceIndex(int32_t index, bool onFire) {
  currentAmbianceIdx = index;
  currentlyOnFire = onFire;
  // Index and fire state are stored even while a theme is forced, so that clearing it can return
  // to them.
  SetAmbiance(forcedAmbiance ? forcedAmbiance : AmbianceForIndex(index), onFire);
}

void AmbianceController::ForceAmbiance(const AmbianceDef* def) {
  forcedAmbiance = def;
  SetAmbianceIndex(currentAmbianceIdx, currentlyOnFire);
}

void AmbianceController::SetAmbiance(const AmbianceDef* def, bool fire) {
  // With no theme to apply, the previous look stays and no event fires.
  if (!def) return;
  currentAmbiance_ = def;
  const AmbianceDef& a = fire && def->fireAmbiance ? *def->fireAmbiance : *def;
  RenderSettings::fogColor = a.fogColor;
  if (Camera* cam = camera.Get()) cam->backgroundColor = a.backgroundColor;
  ApplySpecialColors(a);
  // Fired last, so that listeners find the new CurrentAmbiance and the recoloured materials.
  OnAmbianceChange.Invoke();
}

void AmbianceController::ApplySpecialColors(const AmbianceDef& a) {
  for (const SpecialColorDef& sc : a.specialColors) {
    Material* m = GetSpecialMat(sc.id);
    if (!m) {
      Log::Error(fmt::format("Ambiance {} is trying to set undefined special material {}. Please check ambiance or define it in AmbianceController ",
                             a.Name(), sc.id),
                 this);
      continue;
    }
    m->SetColorMain(sc.color);
    if (m->HasProperty("_TintColor")) m->SetColor("_TintColor", sc.color);
    if (m->HasProperty("_ColorAdd")) m->SetColor("_ColorAdd", sc.colorAdd);
    if (m->HasProperty("_EmissionColor")) {
      m->EnableKeyword("_EMISSION");
      m->SetColor("_EmissionColor", sc.colorEmission);
    }
    // Without a texture of its own the theme undoes one set by an earlier theme.
    const Material* ref = ambiancesDef ? ambiancesDef->GetReferenceMat(sc.id) : nullptr;
    if (sc.texture) {
      m->SetMainTexture(sc.texture);
    } else if (ref) {
      m->SetMainTexture(ref->MainTexture());
    }
  }
}

}  // namespace Ambiance
