#pragma once
// GLSL ES 3.00 sources of the built-in shaders. Variants get "#define NAME" lines for
// their keywords after the version line.
#include <string>

namespace GlShaderSources {

enum class Kind { MESH, PARTICLES, TRAIL, UI };

// Vertex and fragment source for a shader name ("Lit") of a kind, with defines added.
std::string Vertex(Kind kind, const std::string& defines);
std::string Fragment(Kind kind, const std::string& shaderName, const std::string& defines);

}  // namespace GlShaderSources
