/*
 * Asks GL for pending errors or for the bound framebuffer's status and logs what it finds by name.
 * Both reports share CodeName and change no GL state beyond the error flags they read.
 */
#include "engine/render/gl/GlCheck.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"

namespace {

std::string CodeName(GLenum code) {
  switch (code) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
    // Other values print as at least four hex digits, so a status of 0, which GL gives when the
    // check itself fails, reads 0x0000.
    default: return fmt::format("0x{:04x}", code);
  }
}

}  // namespace

namespace GlCheck {

void ReportErrors(const char* call) {
  // GL keeps one flag per error kind; a lost context answers forever, hence the bound.
  for (int i = 0; i < 8; ++i) {
    // Reading a flag also clears it, so errors raised by earlier unchecked calls are logged under
    // this call's name.
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) return;
    Log::Error(fmt::format("GL error {} after {}", CodeName(code), call));
  }
}

void ReportIncompleteFramebuffer(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(fmt::format("GL framebuffer {} is incomplete: {}", what, CodeName(status)));
  }
}

}  // namespace GlCheck
