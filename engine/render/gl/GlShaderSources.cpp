/*
 * Builds GLSL text by joining a version header, define lines, an optional fog block and a stage
 * body. Vertex and Fragment pick the body by kind, and Fragment also turns some shader names into
 * defines that switch features on. Outside the UI, vertex stages pass view-space z as vDepth to
 * FogFactor in the fragment stage, so that z must grow away from the camera for fog to thicken
 * with distance.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace {

// GLSL ES requires the version directive first, and its fragment stage has no default float
// precision.
const char* HEADER = "#version 300 es\nprecision highp float;\n";

// FogFactor is the share of scene colour kept: with start 10 and end 50, depth 20 gives (50 - 20)
// / 40 = 0.75. The 1e-4 floor avoids dividing by zero when start equals end.
const char* FOG = R"(
uniform vec4 uFogColor;
uniform vec3 uFog;  // start, end, on
float FogFactor(float depth) {
  if (uFog.z < 0.5) return 1.0;
  return clamp((uFog.y - depth) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
}
)";

// Normals use the inverse transpose of the model matrix, so they stay perpendicular to surfaces
// under uneven scale. Locations 3 to 6 must match the instance columns set up in
// GlResources::Buffers.
const char* MESH_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
out float vDepth;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = transpose(inverse(mat3(m))) * aNormal;
  vUv = aUv;
  vDepth = (uView * w).z;
  gl_Position = uViewProj * w;
}
)";

// uLightDir points the way the light travels, hence the negation. A surface edge-on to the light
// still gets 0.2 diffuse, which reaches zero at a dot product of -0.25. Fog is mixed in last, so
// highlights and emission fade with distance too.
const char* MESH_FS = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
in float vDepth;
uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifdef HAS_COLOR_ADD
uniform vec4 _ColorAdd;
#endif
#ifdef HAS_EMISSION_COLOR
uniform vec4 _EmissionColor;
#endif
#ifdef GAUGE
uniform float _FireRatio;
#endif
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(_MainTex, vUv) * _Color;
  vec3 col = albedo.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  vec3 l = -normalize(uLightDir);
  // Wrapped diffuse keeps the shadow side readable on a phone screen.
  float ndl = max(dot(n, l) * 0.8 + 0.2, 0.0);
  vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
  vec3 v = normalize(uCamPos - vWorld);
  float specular = pow(max(dot(n, normalize(v + l)), 0.0), 24.0) * 0.12;
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.15;
  col = albedo.rgb * (amb + uLightColor * ndl) + uLightColor * specular + uAmbSky * rim;
#endif
#ifdef HAS_COLOR_ADD
  col += _ColorAdd.rgb;
#endif
#ifdef GAUGE
  if (vUv.y > _FireRatio) col *= 0.35;
#endif
#if defined(_EMISSION) && defined(HAS_EMISSION_COLOR)
  col += _EmissionColor.rgb;
#endif
  col = mix(uFogColor.rgb, col, FogFactor(vDepth));
  fragColor = vec4(col, albedo.a);
}
)";

// Corners are expected to span -0.5 to 0.5, so that adding 0.5 yields texture coordinates 0 to 1
// and aPosSize.w is the full width of the quad.
const char* PARTICLE_VS = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec3 w = aPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * aPosSize.w;
  vUv = aCorner + 0.5;
  vColor = aColor;
  vDepth = (uView * vec4(w, 1.0)).z;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The factor 2.0 makes a tint of 0.5 neutral. With near 1 and far 100, a stored depth of 0 gives d
// = -1 and sceneDepth 200 / 200 = 1, the near plane. Additive particles fade to black, because
// adding the fog colour would brighten the scene.
const char* PARTICLE_FS = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
#ifdef DEPTH_PASS
uniform sampler2D uDepthTex;
uniform vec4 uDepthParams;  // near, far, has depth, 1 / softness
uniform vec2 uFrameSize;
#endif
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUv) * vColor * _TintColor * 2.0;
#ifdef DEPTH_PASS
  // Soft particles: fade where the particle nears the opaque scene behind it.
  if (uDepthParams.z > 0.5) {
    float d = texture(uDepthTex, gl_FragCoord.xy / uFrameSize).r * 2.0 - 1.0;
    float n = uDepthParams.x, fa = uDepthParams.y;
    float sceneDepth = 2.0 * n * fa / (fa + n - d * (fa - n));
    c *= clamp((sceneDepth - vDepth) * uDepthParams.w, 0.0, 1.0);
  }
#endif
  float f = FogFactor(vDepth);
#ifdef ADDITIVE
  fragColor = vec4(c.rgb * f, c.a);
#else
  fragColor = vec4(mix(uFogColor.rgb, c.rgb, f), c.a);
#endif
}
)";

const char* TRAIL_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uView;
out vec4 vColor;
out float vDepth;
void main() {
  vColor = aColor;
  vDepth = (uView * vec4(aPos, 1.0)).z;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* TRAIL_FS = R"(
in vec4 vColor;
in float vDepth;
uniform vec4 _TintColor;
out vec4 fragColor;
void main() {
  vec4 c = vColor * _TintColor;
  fragColor = vec4(mix(uFogColor.rgb, c.rgb, FogFactor(vDepth)), c.a);
}
)";

// Positions are pixels from the lower-left corner: x = 270 on a 1080-wide screen maps to 270 /
// 1080 * 2 - 1 = -0.5.
const char* UI_VS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* UI_FS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Fog goes before the body because GLSL needs functions declared before use.
std::string Compose(const char* body, const std::string& defines, bool withFog) {
  std::string s = HEADER;
  s += defines;
  if (withFog) s += FOG;
  s += body;
  return s;
}

}  // namespace

std::string GlShaderSources::Vertex(Kind kind, const std::string& defines) {
  switch (kind) {
    case Kind::MESH: return Compose(MESH_VS, defines, false);
    case Kind::PARTICLES: return Compose(PARTICLE_VS, defines, false);
    case Kind::TRAIL: return Compose(TRAIL_VS, defines, false);
    case Kind::UI: return Compose(UI_VS, defines, false);
  }
  return {};
}

std::string GlShaderSources::Fragment(Kind kind, const std::string& shaderName, const std::string& defines) {
  // Non-empty incoming defines must end in a newline, or the first #define appended here would
  // join their last line.
  std::string d = defines;
  if (shaderName == "Lit" || shaderName == "Gauge" || shaderName == "Transparent") d += "#define LIT\n";
  if (shaderName == "Gauge") d += "#define GAUGE\n";
  if (shaderName == "Particles") d += "#define ADDITIVE\n";
  switch (kind) {
    case Kind::MESH: return Compose(MESH_FS, d, true);
    case Kind::PARTICLES: return Compose(PARTICLE_FS, d, true);
    case Kind::TRAIL: return Compose(TRAIL_FS, d, true);
    case Kind::UI: return Compose(UI_FS, d, false);
  }
  return {};
}
