/*
 * Keeps the registered types in one shared table, indexed by C++ type and by name. Register builds
 * an entry and Add stores it; lookups return null for an unknown type or name. Entries are held by
 * unique_ptr and never removed, so pointers to them stay valid while the table grows.
 */
#include "engine/data/TypeRegistry.h"

#include <cassert>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {
struct Tables {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::type_index, const TypeInfo*> byType;
  std::unordered_map<std::string, const TypeInfo*> byName;
};
Tables& GetTables() {
  // Built on first use, so registering during static initialisation also finds a constructed
  // table.
  static Tables tables;
  return tables;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
  Tables& t = GetTables();
  if (auto it = t.byType.find(info.type); it != t.byType.end()) return *it->second;  // registered already
  if (t.byName.count(info.name)) {
    Log::Error("Two types are registered as {}", info.name);
    assert(false);  // Type names must be unique: rename one of them.
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  const TypeInfo* raw = owned.get();
  t.types.push_back(std::move(owned));
  t.byType.emplace(raw->type, raw);
  // emplace keeps an existing key: where asserts are compiled out, a duplicate name still leads to
  // the first type, and the second is found by type only.
  t.byName.emplace(raw->name, raw);
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Tables& t = GetTables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
  Tables& t = GetTables();
  auto it = t.byName.find(std::string(name));
  return it == t.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& t : GetTables().types) out.push_back(t.get());
  return out;
}

std::string TypeRegistry::ShortName(std::string_view qualified) {
  // "engine::ui::Panel" gives "Panel"; a name without "::" comes back whole.
  auto pos = qualified.rfind("::");
  return std::string(pos == std::string_view::npos ? qualified : qualified.substr(pos + 2));
}
