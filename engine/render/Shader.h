#pragma once
// The built-in shaders a material can name, what properties each declares, and the
// process-wide shader keywords ("DEPTH_PASS"). Shaders are fixed in code: designer data
// picks one by name ("Lit", "Unlit", "Particles", "Gauge", "Trail").
//
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Color.h"

enum class ShaderPropertyType { COLOR, FLOAT, TEXTURE };
enum class BlendMode { OPAQUE, ALPHA, ADDITIVE };

struct ShaderProperty {
  std::string name;  // "_TintColor"
  int id = -1;       // Shader::PropertyToID(name)
  ShaderPropertyType type = ShaderPropertyType::COLOR;
  Color defaultColor = Color::White();
  float defaultFloat = 0.0f;
};

class Shader {
 public:
  const std::string& Name() const { return name_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  // Keywords this shader has variants for, in variant-bit order [Limit: <= 16].
  const std::vector<std::string>& Keywords() const { return keywords_; }
  BlendMode Blend() const { return blend_; }
  int RenderQueue() const { return renderQueue_; }  // 2000 opaque, 3000 transparent
  bool IsLit() const { return lit_; }
  bool HasProperty(int propertyId) const;
  const ShaderProperty* FindProperty(int propertyId) const;
  // Bit of a keyword in this shader's variant mask, or -1 when it has no such variant.
  int KeywordBit(std::string_view keyword) const;

  // A built-in shader by name, or null.
  static const Shader* Find(std::string_view name);
  // The shader of a material made without naming one ("Lit").
  static const Shader& Default();
  static std::vector<std::string> Names();

  // Interned id of a property name; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& IDToProperty(int id);

  // Global keywords, seen by every material whose shader has a variant for them.
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);
  static void DisableAllKeywords();
  // Changes whenever the global keyword set changes (the device re-picks variants then).
  static unsigned GlobalKeywordVersion();

  Shader(std::string name, std::vector<ShaderProperty> properties, std::vector<std::string> keywords,
         BlendMode blend, int renderQueue, bool lit);

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  std::vector<std::string> keywords_;
  BlendMode blend_;
  int renderQueue_;
  bool lit_;
};
