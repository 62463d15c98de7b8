/*
 * Compiles two shaders, links them into a program and caches its uniform locations by name. Build
 * must succeed before Location is asked, because a failed lookup is stored as well.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/render/gl/GlCheck.h"

namespace {
GlShader Compile(GLenum type, const std::string& src, std::string& error) {
  GlShader s(glCreateShader(type));
  const char* text = src.c_str();
  glShaderSource(s.Get(), 1, &text, nullptr);
  glCompileShader(s.Get());
  GLint ok = 0;
  glGetShaderiv(s.Get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s.Get(), GL_INFO_LOG_LENGTH, &len);
    // The vector starts zeroed and holds at least one byte, so the message is terminated even when
    // the driver has no log.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s.Get(), len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    // The failed shader is deleted as s goes out of scope; the empty handle tells Build to stop.
    return GlShader();
  }
  return s;
}
}  // namespace

bool GlProgram::Build(const std::string& vertex, const std::string& fragment, std::string& error) {
  const GlShader vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return false;
  const GlShader fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) return false;
  // Replaced only after both shaders compile, so a compile error leaves the former program in
  // place.
  program_ = GlProgramName(glCreateProgram());
  glAttachShader(program_.Get(), vs.Get());
  glAttachShader(program_.Get(), fs.Get());
  glLinkProgram(program_.Get());
  GlCheck::After("glLinkProgram");
  // The shaders go when vs and fs do; the linked program keeps what it needs of them.
  GLint ok = 0;
  glGetProgramiv(program_.Get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_.Get(), GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(program_.Get(), len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_.Get(), name);
  // A missing uniform is cached as -1 too and costs GL one query.
  locations_.emplace(name, loc);
  return loc;
}
