#pragma once
// A linked GL program with its uniform locations looked up once. Needs a current context.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "engine/render/gl/GlObject.h"

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's log in `error`.
  [[nodiscard]] bool Build(const std::string& vertex, const std::string& fragment, std::string& error);
  void Use() const { glUseProgram(program_.Get()); }
  // -1 when the program has no such uniform (or the compiler dropped it).
  GLint Location(const char* name);

 private:
  GlProgramName program_;
  std::unordered_map<std::string, GLint> locations_;
};
