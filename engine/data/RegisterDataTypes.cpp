/*
 * Registers Behaviour, with a field read and written through its accessors, then the tree and
 * settings assets, by the names they are looked up under.
 */
#include "engine/data/RegisterDataTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/data/EngineSettings.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace {
bool GetEnabled(const Behaviour& b) { return b.Enabled(); }
void SetEnabled(Behaviour& b, bool v) { b.SetEnabled(v); }
}  // namespace

void RegisterDataTypes() {
  const TypeInfo& behaviour = TypeRegistry::Register<Behaviour>("Behaviour");
  // A repeated registration hands back the existing entry, so this check keeps the property from
  // being added twice.
  if (behaviour.fields.empty()) {
    // Behaviour is reflected by hand: its flag is private.
    auto& info = const_cast<TypeInfo&>(behaviour);
    Reflector<Behaviour> r(info.fields);
    r.Property<bool>("enabled", &GetEnabled, &SetEnabled);
  }
  TypeRegistry::Register<Template>("Template");
  TypeRegistry::Register<SceneAsset>("Scene");
  TypeRegistry::Register<EngineSettings>("EngineSettings");
}
