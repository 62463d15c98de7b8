#pragma once
// Device copies of meshes, textures and render targets, made on first use and refreshed
// when the source's version changes. Needs the current context; destroyed before it.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlObject.h"

class Mesh;
class RenderTexture;
class Texture;

class GlResources {
 public:
  struct MeshBuffers {
    GlVertexArray vao;
    GlBuffer vbo, ibo;
    uint32_t version = 0;
  };
  struct TargetObject {
    GlFramebuffer fbo;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0, height = 0;
  };

  GlResources() = default;
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // The mesh's vertex array, with the per-instance matrix columns read from `instanceVbo`.
  MeshBuffers& Buffers(const Mesh& mesh, GLuint instanceVbo);
  // The texture's GL name (a render target's colour texture), or `fallback` for none.
  GLuint TextureFor(const Texture* t, GLuint fallback);
  TargetObject& TargetFor(RenderTexture& t);

  static GlTexture MakeTexture(int w, int h, const uint8_t* rgba, bool repeat, bool linear);

 private:
  struct TextureObject {
    GlTexture tex;
    uint32_t version = 0;
  };
  std::unordered_map<uint32_t, MeshBuffers> meshes_;
  std::unordered_map<uint32_t, TextureObject> textures_;
  std::unordered_map<uint32_t, TargetObject> targets_;
};
