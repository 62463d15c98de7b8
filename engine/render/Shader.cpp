/*
 * Builds a fixed table of shader descriptions on first use and answers lookups by name from it.
 * Beside it are two more process-wide tables: property names interned to small integer ids, which
 * building the shader table adds to, and the enabled global keywords. The keyword table carries a
 * version that rises with each change, so a reader can compare one number instead of the whole
 * list.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

// names[id] is the text and ids maps it back, so both must grow together. Entries are not removed,
// which keeps an id valid for the whole run.
struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static PropertyNames n;
  return n;
}

struct GlobalKeywords {
  std::vector<std::string> enabled;
  // Starts at 1, so a reader that remembers 0 finds a difference at its first comparison.
  unsigned version = 1;
};

GlobalKeywords& Globals() {
  static GlobalKeywords g;
  return g;
}

ShaderProperty Col(const char* name, Color def = Color::White()) {
  ShaderProperty p;
  p.name = name;
  p.id = Shader::PropertyToID(name);
  p.type = ShaderPropertyType::COLOR;
  p.defaultColor = def;
  return p;
}

ShaderProperty Flt(const char* name, float def) {
  // Col fills in the name and interned id; defaultColor stays white.
  ShaderProperty p = Col(name);
  p.type = ShaderPropertyType::FLOAT;
  p.defaultFloat = def;
  return p;
}

ShaderProperty Tex(const char* name) {
  ShaderProperty p = Col(name);
  p.type = ShaderPropertyType::TEXTURE;
  return p;
}

// The shaders the GL device has sources for (gl/GlShaderSources.cpp), same names.
const std::vector<std::unique_ptr<Shader>>& Builtins() {
  // The lambda runs once, at the first lookup. The list is const afterwards, so the pointers Find
  // hands out stay the same for the whole run.
  static const std::vector<std::unique_ptr<Shader>> list = [] {
    std::vector<std::unique_ptr<Shader>> v;
    const Color black = Color::Black();
    // Lit must stay first, because Default answers the front of this list.
    v.push_back(std::make_unique<Shader>(
        "Lit",
        std::vector<ShaderProperty>{Col("_Color"), Tex("_MainTex"), Col("_ColorAdd", Color::Clear()),
                                    Col("_EmissionColor", black)},
        std::vector<std::string>{"_EMISSION"}, BlendMode::OPAQUE, 2000, true));
    v.push_back(std::make_unique<Shader>("Unlit", std::vector<ShaderProperty>{Col("_Color"), Tex("_MainTex")},
                                         std::vector<std::string>{}, BlendMode::OPAQUE, 2000, false));
    v.push_back(std::make_unique<Shader>(
        "Transparent", std::vector<ShaderProperty>{Col("_Color"), Tex("_MainTex"), Col("_ColorAdd", Color::Clear())},
        std::vector<std::string>{}, BlendMode::ALPHA, 3000, true));
    // Particles and ParticlesAlpha differ only in name and blend mode.
    v.push_back(std::make_unique<Shader>(
        "Particles", std::vector<ShaderProperty>{Col("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f}), Tex("_MainTex")},
        std::vector<std::string>{"DEPTH_PASS"}, BlendMode::ADDITIVE, 3000, false));
    v.push_back(std::make_unique<Shader>(
        "ParticlesAlpha", std::vector<ShaderProperty>{Col("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f}), Tex("_MainTex")},
        std::vector<std::string>{"DEPTH_PASS"}, BlendMode::ALPHA, 3000, false));
    // Gauge declares everything Lit does, plus _FireRatio, which is 0 unless set.
    v.push_back(std::make_unique<Shader>(
        "Gauge",
        std::vector<ShaderProperty>{Col("_Color"), Tex("_MainTex"), Col("_ColorAdd", Color::Clear()),
                                    Col("_EmissionColor", black), Flt("_FireRatio", 0.0f)},
        std::vector<std::string>{"_EMISSION"}, BlendMode::OPAQUE, 2000, true));
    v.push_back(std::make_unique<Shader>(
        "Trail", std::vector<ShaderProperty>{Col("_TintColor", Color::White()), Tex("_MainTex")},
        std::vector<std::string>{}, BlendMode::ALPHA, 3000, false));
    return v;
  }();
  return list;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, std::vector<std::string> keywords,
               BlendMode blend, int renderQueue, bool lit)
    : name_(std::move(name)),
      properties_(std::move(properties)),
      keywords_(std::move(keywords)),
      blend_(blend),
      renderQueue_(renderQueue),
      lit_(lit) {}

const ShaderProperty* Shader::FindProperty(int propertyId) const {
  for (const auto& p : properties_) {
    if (p.id == propertyId) return &p;
  }
  return nullptr;
}

bool Shader::HasProperty(int propertyId) const { return FindProperty(propertyId) != nullptr; }

// The bit is the keyword's place in keywords_, so reordering a shader's list changes what its
// masks mean. For Lit, "_EMISSION" gives 0 and "DEPTH_PASS" gives -1.
int Shader::KeywordBit(std::string_view keyword) const {
  for (std::size_t i = 0; i < keywords_.size(); ++i) {
    if (keywords_[i] == keyword) return static_cast<int>(i);
  }
  return -1;
}

const Shader* Shader::Find(std::string_view name) {
  for (const auto& s : Builtins()) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

const Shader& Shader::Default() { return *Builtins().front(); }

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  for (const auto& s : Builtins()) out.push_back(s->Name());
  return out;
}

int Shader::PropertyToID(std::string_view name) {
  // The leading :: reaches the table in this file; a plain Names() here would call Shader::Names.
  auto& n = ::Names();
  std::string key(name);
  auto it = n.ids.find(key);
  if (it != n.ids.end()) return it->second;
  // The new id is the next free index, read before the push so that names[id] lands on this text:
  // the first name gets 0, the second 1. The key is copied into names first because emplace then
  // moves it away.
  int id = static_cast<int>(n.names.size());
  n.names.push_back(key);
  n.ids.emplace(std::move(key), id);
  return id;
}

const std::string& Shader::IDToProperty(int id) {
  static const std::string none;
  auto& n = ::Names();
  // The reference points into a growing vector, so it holds only until a new name is interned. An
  // unknown id answers the static empty string.
  return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : none;
}

void Shader::EnableKeyword(std::string_view keyword) {
  auto& g = Globals();
  // Enabling a keyword twice leaves the version alone, so readers see no change.
  if (std::find(g.enabled.begin(), g.enabled.end(), keyword) != g.enabled.end()) return;
  g.enabled.emplace_back(keyword);
  ++g.version;
}

void Shader::DisableKeyword(std::string_view keyword) {
  auto& g = Globals();
  auto it = std::find(g.enabled.begin(), g.enabled.end(), keyword);
  if (it == g.enabled.end()) return;
  g.enabled.erase(it);
  ++g.version;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
  const auto& e = Globals().enabled;
  return std::find(e.begin(), e.end(), keyword) != e.end();
}

void Shader::DisableAllKeywords() {
  Globals().enabled.clear();
  // Rises even when no keyword was enabled, so a new version does not prove that the set differs.
  ++Globals().version;
}

unsigned Shader::GlobalKeywordVersion() { return Globals().version; }
