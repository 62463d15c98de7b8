/*
 * Binds the settings' keys to fields, checks the loaded values and turns layer names into indices.
 * Validate reports problems through the LoadContext and changes no field. Apply writes the names
 * into the shared Layers table, and IgnoredLayerPairs looks them up there, so Apply has to run
 * first.
 */
#include "engine/physics/PhysicsSettings.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/data/LoadContext.h"

void PhysicsSettings::Reflect(Reflector<PhysicsSettings>& r) {
  r.Field("layers", &PhysicsSettings::layers)
      .Field("ignore", &PhysicsSettings::ignore)
      .Field("gravity", &PhysicsSettings::gravity)
      .Field("solverIterations", &PhysicsSettings::solverIterations)
      .Field("sleepThreshold", &PhysicsSettings::sleepThreshold)
      .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
      .Field("contactsPerObject", &PhysicsSettings::contactsPerObject);
}

void PhysicsSettings::Validate(LoadContext& ctx) {
  if (layers.size() > static_cast<std::size_t>(Layers::COUNT)) {
    LoadContext::Scope s(ctx, "layers");
    ctx.Error("expected at most 32 layer names, got " + std::to_string(layers.size()));
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Empty names keep the built-in ones, so they may repeat.
    if (layers[i].empty()) continue;
    // Searches only the names before i, so the error lands on the repeat and not on the first use.
    if (std::find(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(i), layers[i]) !=
        layers.begin() + static_cast<std::ptrdiff_t>(i)) {
      LoadContext::Scope s(ctx, "layers");
      LoadContext::Scope si(ctx, i);
      ctx.Error("expected a layer name used once, got \"" + layers[i] + "\" again");
    }
  }
  // A name is known when this file gives it or it is one of the built-in names.
  auto known = [this](const std::string& name) {
    if (std::find(layers.begin(), layers.end(), name) != layers.end()) return true;
    int built = Layers::NameToLayer(name);
    // A built-in name counts only while its index is not renamed. If the file names index 3 "Foe",
    // the built-in name of index 3 is no longer known; indices past the list's end keep theirs.
    return built >= 0 && (static_cast<std::size_t>(built) >= layers.size() || layers[static_cast<std::size_t>(built)].empty());
  };
  for (std::size_t i = 0; i < ignore.size(); ++i) {
    LoadContext::Scope s(ctx, "ignore");
    LoadContext::Scope si(ctx, i);
    if (ignore[i].size() != 2) {
      ctx.Error("expected a pair of layer names, got " + std::to_string(ignore[i].size()) + " names");
      // The loop below reads two names, so a list of another length must stop here.
      continue;
    }
    for (std::size_t k = 0; k < 2; ++k) {
      if (known(ignore[i][k])) continue;
      LoadContext::Scope sk(ctx, k);
      ctx.Error("expected a layer name, got \"" + ignore[i][k] + "\"");
    }
  }
  if (solverIterations < 1) {
    LoadContext::Scope sf(ctx, "solverIterations");
    ctx.Error("expected at least 1, got " + std::to_string(solverIterations));
  }
  if (contactsPerObject < 0) {
    LoadContext::Scope sf(ctx, "contactsPerObject");
    ctx.Error("expected at least 0, got " + std::to_string(contactsPerObject));
  }
}

void PhysicsSettings::Apply() const {
  // Stops at Layers::COUNT even if the list is longer.
  for (std::size_t i = 0; i < layers.size() && i < static_cast<std::size_t>(Layers::COUNT); ++i) {
    if (!layers[i].empty()) Layers::SetName(static_cast<int>(i), layers[i]);
  }
}

std::vector<std::pair<int, int>> PhysicsSettings::IgnoredLayerPairs() const {
  std::vector<std::pair<int, int>> out;
  for (const auto& pair : ignore) {
    if (pair.size() != 2) continue;
    int a = Layers::NameToLayer(pair[0]);
    int b = Layers::NameToLayer(pair[1]);
    // A negative index means the name was not found.
    if (a >= 0 && b >= 0) out.emplace_back(a, b);
  }
  return out;
}
