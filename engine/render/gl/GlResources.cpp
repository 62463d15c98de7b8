/*
 * Mirrors engine meshes, textures and render targets as GL objects, held in three maps keyed by
 * the source's Id(). A lookup returns the stored object while its version or size still matches
 * and otherwise uploads or reallocates in place. TargetFor has to run before TextureFor can hand
 * out a render target's colour texture, since both work on targets_. Rebuilding changes the
 * current GL bindings, while a hit leaves them alone.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlCheck.h"

// A null rgba allocates storage with undefined contents, which is how TargetFor gets a colour
// texture to draw into. The new texture stays bound to the active unit.
GlTexture GlResources::MakeTexture(int w, int h, const uint8_t* rgba, bool repeat, bool linear) {
  GlTexture t = GlTexture::Generate();
  glBindTexture(GL_TEXTURE_2D, t.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 exists, so the minifying filter must be one that reads no mipmaps; otherwise the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  GlCheck::After("glTexImage2D (a device texture)");
  return t;
}

GlResources::TargetObject& GlResources::TargetFor(RenderTexture& t) {
  TargetObject& o = targets_[t.Id()];
  if (o.fbo && o.width == t.Width() && o.height == t.Height()) return o;
  // A resize keeps the framebuffer name and replaces just its attachments.
  if (!o.fbo) o.fbo = GlFramebuffer::Generate();
  o.color.Reset();
  o.depth.Reset();
  o.width = t.Width();
  o.height = t.Height();
  glBindFramebuffer(GL_FRAMEBUFFER, o.fbo.Get());
  o.color = MakeTexture(o.width, o.height, nullptr, false, true);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.color.Get(), 0);
  o.depth = GlRenderbuffer::Generate();
  glBindRenderbuffer(GL_RENDERBUFFER, o.depth.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, o.width, o.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth.Get());
  GlCheck::After("glFramebufferRenderbuffer (a render texture)");
  GlCheck::Framebuffer("of a render texture");
  return o;
}

GlResources::MeshBuffers& GlResources::Buffers(const Mesh& mesh, GLuint instanceVbo) {
  MeshBuffers& b = meshes_[mesh.Id()];
  // A new entry starts at version 0, so the vao test is what forces the first upload of a mesh
  // whose own version is 0.
  if (b.vao && b.version == mesh.Version()) return b;
  if (!b.vao) {
    b.vao = GlVertexArray::Generate();
    b.vbo = GlBuffer::Generate();
    b.ibo = GlBuffer::Generate();
  }
  b.version = mesh.Version();
  glBindVertexArray(b.vao.Get());
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this bind must come while the array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Per-instance model matrix, four columns, from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // A mat4 attribute fills four vec4 locations: column 2 goes to location 5 at byte offset 32.
  // Divisor 1 advances it once per instance rather than per vertex.
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4), reinterpret_cast<void*>(sizeof(float) * 4 * c));
    glVertexAttribDivisor(3 + c, 1);
  }
  glBindVertexArray(0);
  GlCheck::After("glVertexAttribDivisor (a mesh's vertex array)");
  return b;
}

GLuint GlResources::TextureFor(const Texture* t, GLuint fallback) {
  if (!t) return fallback;
  if (t->IsRenderTarget()) {
    // Using find avoids leaving an empty entry behind; a target that TargetFor has not built yet
    // yields the fallback.
    auto it = targets_.find(t->Id());
    return it == targets_.end() ? fallback : it->second.color.Get();
  }
  if (t->Width() <= 0 || t->Height() <= 0) return fallback;
  TextureObject& o = textures_[t->Id()];
  if (o.tex && o.version == t->Version()) return o.tex.Get();
  if (!o.tex) o.tex = GlTexture::Generate();
  o.version = t->Version();
  glBindTexture(GL_TEXTURE_2D, o.tex.Get());
  // Alignment 1 reads rows as tightly packed: a 5-pixel ALPHA8 row is 5 bytes, but the default
  // alignment of 4 would step 8 bytes per row and skew the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t->Format() == TextureFormat::ALPHA8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->Width(), t->Height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->Pixels().data());
    // Coverage only: sample as white with the coverage in alpha (font atlases).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
  }
  const bool linear = t->filterMode == FilterMode::BILINEAR;
  const bool repeat = t->wrapMode == WrapMode::REPEAT;
  // Mipmaps derive from level 0, so this follows the upload; the trilinear filter below needs the
  // full chain.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  GlCheck::After("glGenerateMipmap (a texture upload)");
  return o.tex.Get();
}

