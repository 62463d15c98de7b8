#pragma once
// Debug builds look for GL errors after the device's calls and log each one with the name
// of the call; they also check every framebuffer the device builds for completeness. Release
// builds skip both: glGetError can stall the driver's pipeline.
#include <GLES3/gl3.h>

namespace GlCheck {

// Logs "GL error <code> after <call>" for every error GL has pending.
void ReportErrors(const char* call);
// Logs "GL framebuffer <what> is incomplete: <status>" unless the bound one is complete.
void ReportIncompleteFramebuffer(const char* what);

inline void After(const char* call) {
#ifndef NDEBUG
  ReportErrors(call);
#else
  (void)call;
#endif
}

inline void Framebuffer(const char* what) {
#ifndef NDEBUG
  ReportIncompleteFramebuffer(what);
#else
  (void)what;
#endif
}

}  // namespace GlCheck
