#pragma once
// A shader with values for its properties and its local keywords. Materials named in
// designer data are shared assets: never change them, change a copy. A copy is made with
// the copy constructor (and renamed when needed) or per renderer with Renderer::GetMaterial.
//
//   { "$type": "Material", "shader": "Lit", "color": "#E04040",
//     "colors": { "_EmissionColor": [1, 0.5, 0] }, "floats": { "_FireRatio": 0.2 },
//     "keywords": ["_EMISSION"], "mainTexture": "render/Checker" }
//
// Setting a property the shader does not declare is kept but has no effect; HasProperty
// answers whether the shader declares it. Global keywords live in Shader.h.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Reflector.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

// Designer data names a shader: "Lit". An unknown name is a load error listing the known ones.
template <>
struct FieldTraits<const Shader*> {
  static std::string Expected();
  static bool Read(JsonView v, const Shader*& out, LoadContext& ctx);
  static void Remap(const Shader*&, const RemapTable&) {}
};

class Material : public Asset {
 public:
  Material();
  explicit Material(const Shader& shader);
  Material(const Material& other);
  Material& operator=(const Material& other);
  ~Material() override;

  const Shader& GetShader() const { return *shader_; }
  void SetShader(const Shader& shader);
  void SetName(std::string name) { SetIdentity(std::move(name), AssetPath()); }

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int propertyId) const;

  // The main colour ("_Color") and main texture ("_MainTex").
  Color GetColorMain() const { return GetColor(COLOR_ID()); }
  void SetColorMain(Color c) { SetColor(COLOR_ID(), c); }
  const Texture* MainTexture() const { return GetTexture(MAIN_TEX_ID()); }
  void SetMainTexture(const Texture* t) { SetTexture(MAIN_TEX_ID(), t); }

  // Unset properties read as the shader's default (white, 0, none).
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, Color c);
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v);
  const Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  const Texture* GetTexture(int id) const;
  void SetTexture(std::string_view name, const Texture* t) { SetTexture(Shader::PropertyToID(name), t); }
  void SetTexture(int id, const Texture* t);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }
  // This material's keywords and the enabled global ones, as bits of its shader's variants.
  unsigned VariantMask() const;

  // -1: the shader's queue. 2000 and below draw opaque, above transparent.
  int renderQueue = -1;
  int RenderQueue() const { return renderQueue >= 0 ? renderQueue : shader_->RenderQueue(); }

  // Process-unique, for batching and the device's caches.
  uint32_t Id() const { return id_; }

  static int COLOR_ID();
  static int MAIN_TEX_ID();

  // Loading.
  static void Reflect(Reflector<Material>& r);
  void OnLoaded() override;

 private:
  struct ColorValue {
    int id;
    Color value;
  };
  struct FloatValue {
    int id;
    float value;
  };
  struct TextureValue {
    int id;
    const Texture* value;
  };
  static const Shader* GetShaderField(const Material& m) { return m.shader_; }
  static void SetShaderField(Material& m, const Shader* s) { m.shader_ = s ? s : &Shader::Default(); }
  static std::map<std::string, Color> GetColorTable(const Material& m);
  static void SetColorTable(Material& m, std::map<std::string, Color> table);
  static std::map<std::string, float> GetFloatTable(const Material& m);
  static void SetFloatTable(Material& m, std::map<std::string, float> table);
  static std::vector<std::string> GetKeywordList(const Material& m) { return m.keywords_; }
  static void SetKeywordList(Material& m, std::vector<std::string> k) { m.keywords_ = std::move(k); }
  static Color GetMainColorField(const Material& m) { return m.GetColorMain(); }
  static void SetMainColorField(Material& m, Color c) { m.SetColorMain(c); }
  static const Texture* GetMainTexField(const Material& m) { return m.MainTexture(); }
  static void SetMainTexField(Material& m, const Texture* t) { m.SetMainTexture(t); }

  const Shader* shader_;
  std::vector<ColorValue> colors_;
  std::vector<FloatValue> floats_;
  std::vector<TextureValue> textures_;
  std::vector<std::string> keywords_;
  uint32_t id_;
};
