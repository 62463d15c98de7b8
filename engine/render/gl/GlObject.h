#pragma once
// One GL object name, owned: deleted with its kind's call when the owner goes or takes
// another. Move-only. Name 0 means none, and deleting none is skipped. Needs the context that
// made the name to be current when it is deleted (the device is destroyed before its context).
#include <GLES3/gl3.h>

#include <utility>

enum class GlKind { BUFFER, VERTEX_ARRAY, TEXTURE, FRAMEBUFFER, RENDERBUFFER, PROGRAM, SHADER };

template <GlKind KIND>
class GlObject {
 public:
  GlObject() = default;
  explicit GlObject(GLuint name) : name_(name) {}
  ~GlObject() { Reset(); }
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  // A fresh name of this kind (programs and shaders come from glCreate* instead).
  static GlObject Generate() {
    GLuint name = 0;
    if constexpr (KIND == GlKind::BUFFER) glGenBuffers(1, &name);
    if constexpr (KIND == GlKind::VERTEX_ARRAY) glGenVertexArrays(1, &name);
    if constexpr (KIND == GlKind::TEXTURE) glGenTextures(1, &name);
    if constexpr (KIND == GlKind::FRAMEBUFFER) glGenFramebuffers(1, &name);
    if constexpr (KIND == GlKind::RENDERBUFFER) glGenRenderbuffers(1, &name);
    static_assert(KIND != GlKind::PROGRAM && KIND != GlKind::SHADER,
                  "programs and shaders are made with glCreateProgram / glCreateShader");
    return GlObject(name);
  }

  GLuint Get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

  void Reset() {
    if (name_ == 0) return;
    if constexpr (KIND == GlKind::BUFFER) glDeleteBuffers(1, &name_);
    if constexpr (KIND == GlKind::VERTEX_ARRAY) glDeleteVertexArrays(1, &name_);
    if constexpr (KIND == GlKind::TEXTURE) glDeleteTextures(1, &name_);
    if constexpr (KIND == GlKind::FRAMEBUFFER) glDeleteFramebuffers(1, &name_);
    if constexpr (KIND == GlKind::RENDERBUFFER) glDeleteRenderbuffers(1, &name_);
    if constexpr (KIND == GlKind::PROGRAM) glDeleteProgram(name_);
    if constexpr (KIND == GlKind::SHADER) glDeleteShader(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

using GlBuffer = GlObject<GlKind::BUFFER>;
using GlVertexArray = GlObject<GlKind::VERTEX_ARRAY>;
using GlTexture = GlObject<GlKind::TEXTURE>;
using GlFramebuffer = GlObject<GlKind::FRAMEBUFFER>;
using GlRenderbuffer = GlObject<GlKind::RENDERBUFFER>;
using GlProgramName = GlObject<GlKind::PROGRAM>;
using GlShader = GlObject<GlKind::SHADER>;
