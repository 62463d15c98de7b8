/*
 * Stores a material's own property values in lists keyed by the integer ids that Shader gives to
 * names; unset colours and floats fall back to the shader's defaults. Keywords stay as strings
 * until VariantMask turns them into bits for the current shader. Loading writes through the
 * property setters in Reflect into the same lists, and OnLoaded then checks the ids against the
 * shader.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// The counter has no lock, so materials must not be constructed on two threads at once.
uint32_t NextMaterialId() {
  static uint32_t next = 1;
  return next++;
}

// Overwrites in place when the id is present, so each id occurs at most once in a list and
// Lookup's first match is the only one.
template <class V, class T>
void Put(std::vector<V>& list, int id, T value) {
  for (auto& e : list) {
    if (e.id == id) {
      e.value = value;
      return;
    }
  }
  list.push_back({id, value});
}

// The pointer goes into the vector's storage: use it before the next Put, which may move the
// elements.
template <class V>
const V* Lookup(const std::vector<V>& list, int id) {
  for (const auto& e : list) {
    if (e.id == id) return &e;
  }
  return nullptr;
}
}  // namespace

int Material::COLOR_ID() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MAIN_TEX_ID() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

Material::Material() : shader_(&Shader::Default()), id_(NextMaterialId()) {}

Material::Material(const Shader& shader) : shader_(&shader), id_(NextMaterialId()) {}

// The copy takes a fresh id, or batching and device caches keyed by Id would confuse it with its
// source. Textures are copied as pointers, so both materials share them.
Material::Material(const Material& other)
    : Asset(other),
      renderQueue(other.renderQueue),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      id_(NextMaterialId()) {}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  Asset::operator=(other);
  renderQueue = other.renderQueue;
  shader_ = other.shader_;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
  return *this;  // keeps its own id: it is still the same material to the device
}

Material::~Material() = default;

// Values and keywords set earlier are kept. Those the new shader does not declare have no effect,
// but count again if a shader that declares them is set later.
void Material::SetShader(const Shader& shader) { shader_ = &shader; }

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

bool Material::HasProperty(int propertyId) const { return shader_->HasProperty(propertyId); }

Color Material::GetColor(int id) const {
  if (const auto* v = Lookup(colors_, id)) return v->value;
  const ShaderProperty* p = shader_->FindProperty(id);
  return p ? p->defaultColor : Color::White();
}

void Material::SetColor(int id, Color c) { Put(colors_, id, c); }

float Material::GetFloat(int id) const {
  if (const auto* v = Lookup(floats_, id)) return v->value;
  const ShaderProperty* p = shader_->FindProperty(id);
  return p ? p->defaultFloat : 0.0f;
}

void Material::SetFloat(int id, float v) { Put(floats_, id, v); }

// Unlike colours and floats there is no shader default to fall back on: null means either unset or
// set to null.
const Texture* Material::GetTexture(int id) const {
  const auto* v = Lookup(textures_, id);
  return v ? v->value : nullptr;
}

void Material::SetTexture(int id, const Texture* t) { Put(textures_, id, t); }

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Bit i stands for the shader's i-th keyword: with three keywords and only the third enabled, the
// mask is 4. The same material can therefore give another mask after SetShader or a change of
// global keywords. A keyword the shader does not list adds no bit.
unsigned Material::VariantMask() const {
  unsigned mask = 0;
  const auto& kws = shader_->Keywords();
  for (std::size_t i = 0; i < kws.size(); ++i) {
    if (IsKeywordEnabled(kws[i]) || Shader::IsKeywordEnabled(kws[i])) mask |= 1u << i;
  }
  return mask;
}

std::string FieldTraits<const Shader*>::Expected() {
  std::string s = "one of";
  for (const auto& n : Shader::Names()) s += " \"" + n + "\"";
  return s;
}

// On failure `out` is left as it was and the error goes to the load context.
bool FieldTraits<const Shader*>::Read(JsonView v, const Shader*& out, LoadContext& ctx) {
  if (v.IsString()) {
    if (const Shader* s = Shader::Find(v.AsString())) {
      out = s;
      return true;
    }
    ctx.Error("expected " + Expected() + ", got \"" + v.AsString() + "\"");
    return false;
  }
  ctx.Error("expected " + Expected() + ", got " + v.KindName());
  return false;
}

std::map<std::string, Color> Material::GetColorTable(const Material& m) {
  std::map<std::string, Color> out;
  for (const auto& c : m.colors_) {
    // The main colour has its own "color" property, so it is left out here to avoid being written
    // twice.
    if (c.id != COLOR_ID()) out[Shader::IDToProperty(c.id)] = c.value;
  }
  return out;
}

// Merges into the material: colours already set but absent from the table keep their values.
void Material::SetColorTable(Material& m, std::map<std::string, Color> table) {
  for (const auto& [name, c] : table) m.SetColor(name, c);
}

std::map<std::string, float> Material::GetFloatTable(const Material& m) {
  std::map<std::string, float> out;
  for (const auto& f : m.floats_) out[Shader::IDToProperty(f.id)] = f.value;
  return out;
}

void Material::SetFloatTable(Material& m, std::map<std::string, float> table) {
  for (const auto& [name, v] : table) m.SetFloat(name, v);
}

void Material::Reflect(Reflector<Material>& r) {
  // "mainTexture" is the only texture property here; textures under other names have to be set in
  // code.
  r.Property<const Shader*>("shader", &GetShaderField, &SetShaderField)
      .Property<Color>("color", &GetMainColorField, &SetMainColorField)
      .Property<const Texture*>("mainTexture", &GetMainTexField, &SetMainTexField)
      .Property<std::map<std::string, Color>>("colors", &GetColorTable, &SetColorTable)
      .Property<std::map<std::string, float>>("floats", &GetFloatTable, &SetFloatTable)
      .Property<std::vector<std::string>>("keywords", &GetKeywordList, &SetKeywordList)
      .Field("renderQueue", &Material::renderQueue);
}

// A mismatch only logs a warning and the value is kept. Textures and keywords are not checked.
void Material::OnLoaded() {
  // Values for properties the shader lacks do nothing; a designer's typo shows here.
  auto check = [&](int id) {
    if (!shader_->HasProperty(id))
      Log::Warning("material {}: shader {} has no property {}", AssetPath(), shader_->Name(), Shader::IDToProperty(id));
  };
  for (const auto& c : colors_) check(c.id);
  for (const auto& f : floats_) check(f.id);
}
