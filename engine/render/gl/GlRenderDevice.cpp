/*
 * Draws the engine's frames with OpenGL ES 3. The scene and the user interface go into a
 * multisampled offscreen frame, unless a pass names a target texture; EndFrame resolves that frame
 * into a texture and copies it to the window, and ReadFrame reads the texture back. BeginPass
 * stores the camera and light values that later mesh, particle and trail draws upload, so it must
 * come before them. A depth prepass puts its own BeginPass between BeginDepthPrepass and
 * EndDepthPrepass. Programs compile on first use and stay cached, and draws leave blend and depth
 * state changed for the next pass to reset.
 */
#include "engine/render/GlRenderDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/UIBatch.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"

namespace {

using Kind = GlShaderSources::Kind;

// A built program with its uniform locations, read once after linking. A location of -1 marks a
// uniform the program lacks, and the setters skip it. An entry with ok false stays cached, so a
// broken shader is logged once and its draws are skipped.
struct ProgramEntry {
  GlProgram program;
  bool ok = false;
  GLint viewProj = -1, view = -1, lightDir = -1, lightColor = -1, ambSky = -1, ambGround = -1, camPos = -1;
  GLint camRight = -1, camUp = -1, fogColor = -1, fog = -1, screen = -1, tex = -1;
  GLint depthTex = -1, depthParams = -1, frameSize = -1;
  struct Prop {
    int id;
    ShaderPropertyType type;
    GLint location;
  };
  // One entry for each property of the shader, kept even when its location is -1.
  std::vector<Prop> props;
};

// Sets the uniform on the program in use, so call Use first.
void SetColor(GLint loc, Color c) {
  if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

// The constructor only stores the options; the GL objects come from Init, which must succeed
// before any drawing.
class GlRenderDevice final : public RenderDevice {
 public:
  explicit GlRenderDevice(const GlDeviceOptions& options) : options_(options) {}
  bool Init(std::string& error);

  bool IsNull() const override { return false; }
  void BeginFrame(int width, int height) override;
  void BeginPass(const PassParams& pass) override;
  // Only sets a flag: the BeginPass that follows binds the depth framebuffer and masks colour, and
  // particle and trail draws return at once while it is set.
  void BeginDepthPrepass() override { depthOnly_ = true; }
  // The depth counts as ready from here until BeginFrame, or until a colour pass that does not ask
  // for a depth texture.
  void EndDepthPrepass() override {
    depthOnly_ = false;
    depthReady_ = true;
  }
  void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4* matrices,
                         int count) override;
  void DrawParticles(const Material& material, const ParticleInstance* particles, int count) override;
  void DrawTrail(const Material& material, const TrailVertex* vertices, int count) override;
  void DrawUI(const UIBatch& batch) override;
  void EndFrame() override;
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;

 private:
  ProgramEntry& Program(Kind kind, const Material* material);
  void SetPassUniforms(ProgramEntry& p);
  void SetMaterialUniforms(ProgramEntry& p, const Material& m, GLuint defaultTexture);
  void ApplyBlend(BlendMode mode, bool transparentQueue);
  GLuint TextureFor(const Texture* t, GLuint fallback) { return resources_.TextureFor(t, fallback); }
  void EnsureFrameTarget(int width, int height);
  void BindDepthTexture(ProgramEntry& p);
  void StreamInstances(const void* data, std::size_t bytes);

  GlDeviceOptions options_;
  // Copy of the last BeginPass argument, read by the draws that follow it.
  PassParams pass_;
  bool depthOnly_ = false;
  bool depthReady_ = false;  // the depth texture holds this pass's opaque scene
  GlFramebuffer depthFbo_;
  GlTexture depthTex_;
  int frameW_ = 0, frameH_ = 0;
  GlFramebuffer msaaFbo_;
  GlRenderbuffer msaaColor_, msaaDepth_;
  GlFramebuffer resolveFbo_;
  GlTexture resolveTex_;
  bool frameDone_ = false;
  GlTexture whiteTex_, dotTex_;
  GlBuffer instanceVbo_;
  std::size_t instanceCapacity_ = 0;
  GlBuffer quadVbo_;
  GlVertexArray particleVao_, trailVao_, uiVao_;
  GlBuffer trailVbo_, uiVbo_, uiIbo_;
  // The first two count bytes; uiIndexQuads_ counts the quads the index buffer already covers.
  std::size_t trailCapacity_ = 0, uiCapacity_ = 0, uiIndexQuads_ = 0;
  GlResources resources_;
  // Keyed by kind, shader name and keyword mask, so shaders that share a name share programs.
  // Entries are not removed while the device lives.
  std::map<std::tuple<int, std::string, unsigned>, std::unique_ptr<ProgramEntry>> programs_;
  std::vector<uint8_t> readback_;
};

// Checks the context, makes the fallback textures and shared buffers, then test-builds one
// program. On false, `error` says why and the device must not be used.
bool GlRenderDevice::Init(std::string& error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error = "no current OpenGL ES context";
    return false;
  }
  // Contexts before 3.0 do not know this query and leave major at 0, which the test below also
  // turns away.
  int major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    error = std::string("OpenGL ES 3.0 is needed, the context offers ") + version;
    return false;
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  // Stands in for a missing texture on meshes, trails and user interface quads.
  whiteTex_ = GlResources::MakeTexture(1, 1, white, true, false);
  // The default particle: a soft round dot, so untextured particles do not look square.
  constexpr int N = 32;
  std::vector<uint8_t> dot(N * N * 4);
  for (int y = 0; y < N; ++y) {
    for (int x = 0; x < N; ++x) {
      // Maps pixel centres to -1..1 around the middle of the dot: x = 0 gives -0.96875 and x = 31
      // gives 0.96875.
      const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
      // Falls from 1 at the centre to 0 at the rim. The corners lie about 1.37 away, so the clamp
      // keeps them at 0.
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint8_t* p = &dot[static_cast<std::size_t>(y * N + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // Squaring softens the edge: halfway out, a = 0.5 gives an alpha of 63 rather than 127.
      p[3] = static_cast<uint8_t>(a * a * 255.0f);
    }
  }
  dotTex_ = GlResources::MakeTexture(N, N, dot.data(), false, true);

  instanceVbo_ = GlBuffer::Generate();
  // A unit square around the origin in bottom-left, top-left, top-right, bottom-right order, which
  // DrawParticles draws as a triangle fan without indices.
  const float corners[8] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
  quadVbo_ = GlBuffer::Generate();
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_.Get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  particleVao_ = GlVertexArray::Generate();
  trailVao_ = GlVertexArray::Generate();
  uiVao_ = GlVertexArray::Generate();
  trailVbo_ = GlBuffer::Generate();
  uiVbo_ = GlBuffer::Generate();
  uiIbo_ = GlBuffer::Generate();
  GlCheck::After("glGenBuffers (the device's buffers)");

  // Programs compile now, so a broken driver shows at start rather than mid-game.
  Material lit;
  // This covers only the mesh program of a default Material. Other kinds and variants compile at
  // their first draw, where a failure is logged and the draw skipped.
  if (!Program(Kind::MESH, &lit).ok) {
    error = "the built-in shaders do not compile on this context";
    return false;
  }
  return true;
}

// Finds or builds the program for a kind, shader and keyword set. A null material, as the user
// interface passes, means the default shader with no keywords. The returned reference stays valid
// because each entry has its own allocation and is not removed. Callers must test ok before
// drawing.
ProgramEntry& GlRenderDevice::Program(Kind kind, const Material* material) {
  const Shader& shader = material ? material->GetShader() : Shader::Default();
  const unsigned mask = material ? material->VariantMask() : 0u;
  auto key = std::make_tuple(static_cast<int>(kind), shader.Name(), mask);
  auto it = programs_.find(key);
  if (it != programs_.end()) return *it->second;

  std::string defines;
  for (std::size_t i = 0; i < shader.Keywords().size(); ++i) {
    // Bit i of the mask switches on keyword i: a mask of 5 defines keywords 0 and 2.
    if (mask & (1u << i)) defines += "#define " + shader.Keywords()[i] + "\n";
  }
  // These two defines depend on the shader alone, so the shader's name in the key already covers
  // them.
  if (shader.HasProperty(Shader::PropertyToID("_ColorAdd"))) defines += "#define HAS_COLOR_ADD\n";
  if (shader.HasProperty(Shader::PropertyToID("_EmissionColor"))) defines += "#define HAS_EMISSION_COLOR\n";
  auto entry = std::make_unique<ProgramEntry>();
  std::string error;
  entry->ok = entry->program.Build(GlShaderSources::Vertex(kind, defines),
                                   GlShaderSources::Fragment(kind, shader.Name(), defines), error);
  if (!entry->ok) {
    Log::Error("shader {} does not compile: {}", shader.Name(), error);
  } else {
    GlProgram& p = entry->program;
    entry->viewProj = p.Location("uViewProj");
    entry->view = p.Location("uView");
    entry->lightDir = p.Location("uLightDir");
    entry->lightColor = p.Location("uLightColor");
    entry->ambSky = p.Location("uAmbSky");
    entry->ambGround = p.Location("uAmbGround");
    entry->camPos = p.Location("uCamPos");
    entry->camRight = p.Location("uCamRight");
    entry->camUp = p.Location("uCamUp");
    entry->fogColor = p.Location("uFogColor");
    entry->fog = p.Location("uFog");
    entry->screen = p.Location("uScreen");
    entry->tex = p.Location("uTex");
    entry->depthTex = p.Location("uDepthTex");
    entry->depthParams = p.Location("uDepthParams");
    entry->frameSize = p.Location("uFrameSize");
    for (const ShaderProperty& prop : shader.Properties()) {
      entry->props.push_back({prop.id, prop.type, p.Location(prop.name.c_str())});
    }
  }
  // Taken before the move below, which leaves entry null.
  auto& ref = *entry;
  programs_.emplace(std::move(key), std::move(entry));
  return ref;
}

// Makes the multisampled frame, its resolve texture and the depth texture at the given size, and
// does nothing while the size stays the same. The msaaFbo_ test makes the first call build them.
// It leaves the depth framebuffer bound, so the caller must bind the one it wants.
void GlRenderDevice::EnsureFrameTarget(int width, int height) {
  if (width == frameW_ && height == frameH_ && msaaFbo_) return;
  frameW_ = width;
  frameH_ = height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 samples on a context that allows 4 gives 4, and 0 gives a plain target. Colour
  // and depth below must use the same count or the framebuffer is incomplete.
  const int samples = std::clamp(options_.msaaSamples, 0, maxSamples);
  // Assigning a fresh name deletes the old one, so a resize frees the old targets.
  msaaFbo_ = GlFramebuffer::Generate();
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.Get());
  msaaColor_ = GlRenderbuffer::Generate();
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_.Get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_.Get());
  msaaDepth_ = GlRenderbuffer::Generate();
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_.Get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_.Get());
  GlCheck::After("glRenderbufferStorageMultisample (the frame target)");
  GlCheck::Framebuffer("of the multisampled frame");

  // glReadPixels cannot read a multisampled framebuffer, so the frame needs this single-sample
  // copy.
  resolveFbo_ = GlFramebuffer::Generate();
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.Get());
  resolveTex_ = GlResources::MakeTexture(width, height, nullptr, false, true);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_.Get(), 0);
  GlCheck::After("glFramebufferTexture2D (the resolved frame)");
  GlCheck::Framebuffer("of the resolved frame");

  // Depth of the opaque scene for cameras that ask for a depth texture.
  depthFbo_ = GlFramebuffer::Generate();
  glBindFramebuffer(GL_FRAMEBUFFER, depthFbo_.Get());
  depthTex_ = GlTexture::Generate();
  glBindTexture(GL_TEXTURE_2D, depthTex_.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Depth textures cannot be filtered linearly in ES 3.0, and the default minification filter
  // expects mipmaps, which this texture lacks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_.Get(), 0);
  GlCheck::After("glFramebufferTexture2D (the depth texture)");
  GlCheck::Framebuffer("of the depth texture");
}

// Gives a program that declares uDepthParams the clip planes and the opaque scene's depth.
// Programs without it are left alone.
void GlRenderDevice::BindDepthTexture(ProgramEntry& p) {
  if (p.depthParams < 0) return;
  // The depth texture belongs to the window-sized frame, so a pass into a target texture must not
  // use it. The third value below tells the shader which case holds.
  const bool has = depthReady_ && !pass_.target;
  glUniform4f(p.depthParams, pass_.nearClip, pass_.farClip, has ? 1.0f : 0.0f, 2.0f);
  if (p.frameSize >= 0) glUniform2f(p.frameSize, static_cast<float>(frameW_), static_cast<float>(frameH_));
  // Material textures count up from unit 0, so unit 7 stays clear of them as long as a particle
  // shader has at most seven.
  glActiveTexture(GL_TEXTURE7);
  glBindTexture(GL_TEXTURE_2D, depthTex_.Get());
  if (p.depthTex >= 0) glUniform1i(p.depthTex, 7);
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderDevice::BeginFrame(int width, int height) {
  // A window of size 0 still gets a 1 by 1 target, since an attachment without area makes a
  // framebuffer incomplete.
  EnsureFrameTarget(std::max(width, 1), std::max(height, 1));
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.Get());
  glViewport(0, 0, frameW_, frameH_);
  // glClear obeys the scissor and the depth mask, and the last frame's transparent or user
  // interface draws may have left depth writes off.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  frameDone_ = false;
  depthReady_ = false;
}

// Binds the framebuffer for the pass, resets the state earlier draws changed, then clears as the
// camera asks. The prepass uses the depth texture's framebuffer, a pass with a target uses that
// target's, and the others share the multisampled frame, so several cameras can draw over one
// another.
void GlRenderDevice::BeginPass(const PassParams& pass) {
  pass_ = pass;
  if (depthOnly_ && !pass.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, depthFbo_.Get());
    glViewport(0, 0, frameW_, frameH_);
  } else if (pass.target) {
    GlResources::TargetObject& t = resources_.TargetFor(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.Get());
    glViewport(0, 0, t.width, t.height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.Get());
    glViewport(0, 0, frameW_, frameH_);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Must be on before the clears below, which otherwise leave the depth untouched.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (depthOnly_) {
    glClear(GL_DEPTH_BUFFER_BIT);
    // Colour stays masked until the next BeginPass turns it on again.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    return;
  }
  // Keeps this pass from reading depth that was drawn for another camera.
  if (!pass.depthTexture) depthReady_ = false;
  // SOLID_COLOR clears colour and depth, and DEPTH_ONLY keeps the picture beneath. Any other flag
  // keeps both.
  if (pass.clearFlags == CameraClearFlags::SOLID_COLOR) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearFlags == CameraClearFlags::DEPTH_ONLY) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// Uniform values belong to a program, not to the pass, so each draw uploads them again after Use.
void GlRenderDevice::SetPassUniforms(ProgramEntry& p) {
  // The view applies first and the projection second, so the order of the product matters.
  const Matrix4x4 vp = pass_.projection * pass_.view;
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, vp.Data());
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, pass_.view.Data());
  const Vector3 l = pass_.lightDirection.Normalized();
  if (p.lightDir >= 0) glUniform3f(p.lightDir, l.x, l.y, l.z);
  if (p.lightColor >= 0) glUniform3f(p.lightColor, pass_.lightColor.r, pass_.lightColor.g, pass_.lightColor.b);
  if (p.ambSky >= 0) glUniform3f(p.ambSky, pass_.ambientSky.r, pass_.ambientSky.g, pass_.ambientSky.b);
  if (p.ambGround >= 0) glUniform3f(p.ambGround, pass_.ambientGround.r, pass_.ambientGround.g, pass_.ambientGround.b);
  const Vector3 c = pass_.cameraPosition;
  if (p.camPos >= 0) glUniform3f(p.camPos, c.x, c.y, c.z);
  if (p.camRight >= 0) glUniform3f(p.camRight, pass_.cameraRight.x, pass_.cameraRight.y, pass_.cameraRight.z);
  if (p.camUp >= 0) glUniform3f(p.camUp, pass_.cameraUp.x, pass_.cameraUp.y, pass_.cameraUp.z);
  SetColor(p.fogColor, pass_.fogColor);
  // The third value switches fog on or off in the shader.
  if (p.fog >= 0) glUniform3f(p.fog, pass_.fogStart, pass_.fogEnd, pass_.fog ? 1.0f : 0.0f);
}

// Uploads the material's values by property type. Textures take units in order, counting only
// those the program uses: a texture, a colour and a second texture give units 0 and 1. A property
// without a texture gets defaultTexture.
void GlRenderDevice::SetMaterialUniforms(ProgramEntry& p, const Material& m, GLuint defaultTexture) {
  int unit = 0;
  for (const auto& prop : p.props) {
    if (prop.location < 0) continue;
    switch (prop.type) {
      case ShaderPropertyType::COLOR: SetColor(prop.location, m.GetColor(prop.id)); break;
      case ShaderPropertyType::FLOAT: glUniform1f(prop.location, m.GetFloat(prop.id)); break;
      case ShaderPropertyType::TEXTURE:
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture(prop.id), defaultTexture));
        glUniform1i(prop.location, unit++);
        break;
    }
  }
}

// Opaque draws write depth without blending. Others blend and leave the depth alone, so
// transparent surfaces do not hide one another by depth. An OPAQUE shader in the transparent queue
// blends by alpha.
void GlRenderDevice::ApplyBlend(BlendMode mode, bool transparentQueue) {
  if (mode == BlendMode::OPAQUE && !transparentQueue) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (mode == BlendMode::ADDITIVE) {
    // Adds colour scaled by source alpha and leaves the alpha already in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha builds up as coverage: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, so an opaque target
    // stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Replaces the contents of the shared instance buffer and leaves it bound to GL_ARRAY_BUFFER.
// Meshes and particles both use it, so a caller must issue its draw before the next call here.
void GlRenderDevice::StreamInstances(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.Get());
  if (bytes > instanceCapacity_) {
    // At least doubles, so slow growth seldom changes the size: with 1000 bytes held, a need of
    // 1200 gives 2000 and a need of 5000 gives 5000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for draws still using it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Draws one submesh `count` times, one matrix for each copy. An empty count, a submesh out of
// range or a program that failed to build draws nothing.
void GlRenderDevice::DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                       const Matrix4x4* matrices, int count) {
  if (count <= 0 || subMesh < 0 || subMesh >= mesh.SubMeshCount()) return;
  ProgramEntry& p = Program(Kind::MESH, &material);
  if (!p.ok) return;
  p.program.Use();
  SetPassUniforms(p);
  SetMaterialUniforms(p, material, whiteTex_.Get());
  // ApplyBlend is skipped in the prepass because it would turn depth writes off for a transparent
  // material.
  if (depthOnly_) {
    glDisable(GL_BLEND);
  } else {
    // Queues from 2501 up count as transparent; 2500 itself is still opaque.
    ApplyBlend(material.GetShader().Blend(), material.RenderQueue() > 2500);
  }
  StreamInstances(matrices, sizeof(Matrix4x4) * static_cast<std::size_t>(count));
  // The instance buffer keeps its name when its storage grows, so a vertex array that refers to it
  // stays valid.
  GlResources::MeshBuffers& b = resources_.Buffers(mesh, instanceVbo_.Get());
  glBindVertexArray(b.vao.Get());
  const SubMesh& s = mesh.SubMeshes()[static_cast<std::size_t>(subMesh)];
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(sizeof(uint32_t) * s.indexStart), count);
  GlCheck::After("glDrawElementsInstanced (a mesh)");
  // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
  glBindVertexArray(0);
}

// Draws each particle as an instance of the unit square. Particles are always blended and write no
// depth; an OPAQUE shader falls back to ALPHA.
void GlRenderDevice::DrawParticles(const Material& material, const ParticleInstance* particles, int count) {
  if (count <= 0 || depthOnly_) return;
  ProgramEntry& p = Program(Kind::PARTICLES, &material);
  if (!p.ok) return;
  p.program.Use();
  SetPassUniforms(p);
  SetMaterialUniforms(p, material, dotTex_.Get());
  BindDepthTexture(p);
  ApplyBlend(material.GetShader().Blend() == BlendMode::OPAQUE ? BlendMode::ALPHA : material.GetShader().Blend(), true);
  StreamInstances(particles, sizeof(ParticleInstance) * static_cast<std::size_t>(count));
  glBindVertexArray(particleVao_.Get());
  // glVertexAttribPointer records the buffer bound at that moment, so each bind must come before
  // its pointers: corners from quadVbo_, the rest from the instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_.Get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_.Get());
  glEnableVertexAttribArray(1);
  // Reads the first four floats of ParticleInstance, so its layout must keep them in front.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
  // A divisor of 1 moves on once per particle, while the corners at attribute 0 advance with every
  // vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleInstance),
                        reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, count);
  GlCheck::After("glDrawArraysInstanced (particles)");
  glBindVertexArray(0);
}

// Draws the vertices as one triangle strip, where n vertices make n - 2 triangles, so fewer than
// three draw nothing. Like particles, trails are blended and skip the prepass.
void GlRenderDevice::DrawTrail(const Material& material, const TrailVertex* vertices, int count) {
  if (count < 3 || depthOnly_) return;
  ProgramEntry& p = Program(Kind::TRAIL, &material);
  if (!p.ok) return;
  p.program.Use();
  SetPassUniforms(p);
  SetMaterialUniforms(p, material, whiteTex_.Get());
  ApplyBlend(material.GetShader().Blend() == BlendMode::OPAQUE ? BlendMode::ALPHA : material.GetShader().Blend(), true);
  glBindVertexArray(trailVao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_.Get());
  const std::size_t bytes = sizeof(TrailVertex) * static_cast<std::size_t>(count);
  if (bytes > trailCapacity_) trailCapacity_ = std::max(bytes, trailCapacity_ * 2);
  // Fresh storage on each draw lets the driver finish earlier trails from the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trailCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TrailVertex),
                        reinterpret_cast<void*>(offsetof(TrailVertex, color)));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
  GlCheck::After("glDrawArrays (a trail)");
  glBindVertexArray(0);
}

// Draws the batch's commands in order over the frame, without depth testing, so later quads cover
// earlier ones. It uses no pass values, only the frame size, which the shader needs to place pixel
// positions.
void GlRenderDevice::DrawUI(const UIBatch& batch) {
  const auto& verts = batch.Vertices();
  if (verts.empty()) return;
  ProgramEntry& p = Program(Kind::UI, nullptr);
  if (!p.ok) return;
  // The last pass may have drawn into a target texture.
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_.Get());
  glViewport(0, 0, frameW_, frameH_);
  p.program.Use();
  if (p.screen >= 0) glUniform2f(p.screen, static_cast<float>(frameW_), static_cast<float>(frameH_));
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(uiVao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_.Get());
  const std::size_t bytes = verts.size() * sizeof(UIVertex);
  if (bytes > uiCapacity_) uiCapacity_ = std::max(bytes, uiCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());
  const std::size_t quads = verts.size() / 4;
  // The vertex array records this binding, so uiVao_ must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_.Get());
  // The index pattern is the same for every batch, so it is rebuilt only when a batch has more
  // quads than ever before.
  if (quads > uiIndexQuads_) {
    uiIndexQuads_ = std::max(quads, uiIndexQuads_ * 2);
    std::vector<uint32_t> idx(uiIndexQuads_ * 6);
    for (std::size_t q = 0; q < uiIndexQuads_; ++q) {
      const auto b = static_cast<uint32_t>(q * 4);
      // Two triangles share the diagonal from bottom left to top right: quad 1 gives 4, 5, 6 and
      // 4, 6, 7.
      const uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(six, six + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                        reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glActiveTexture(GL_TEXTURE0);
  for (const UIDrawCommand& cmd : batch.Commands()) {
    if (cmd.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL's scissor box also starts at the bottom left, so y needs no flip.
      glScissor(static_cast<GLint>(cmd.clip.x), static_cast<GLint>(cmd.clip.y),
                static_cast<GLsizei>(cmd.clip.width + 0.5f), static_cast<GLsizei>(cmd.clip.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // A null texture samples white, which leaves the quad's plain colour.
    glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture, whiteTex_.Get()));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(sizeof(uint32_t) * 6 * cmd.firstQuad));
  }
  GlCheck::After("glDrawElements (the user interface)");
  // Left on, the scissor would also cut the blits in EndFrame.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderDevice::EndFrame() {
  // Resolve the multisampled frame, keep it for read-back, and show it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.Get());
  // A multisampled source needs equal source and destination rectangles, so the resolve cannot
  // scale.
  glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, frameW_, frameH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GlCheck::After("glBlitFramebuffer (the frame's resolve and show)");
  // Lets ReadFrame work until the next BeginFrame.
  frameDone_ = true;
}

// Copies the last finished frame as RGBA8 with the top row first. Returns false, leaving the
// outputs alone, before the first EndFrame and while a frame is being drawn.
bool GlRenderDevice::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!frameDone_ || frameW_ <= 0) return false;
  width = frameW_;
  height = frameH_;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  readback_.resize(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_.Get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
  GlCheck::After("glReadPixels");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(readback_.size());
  for (int y = 0; y < height; ++y) {
    // GL delivers the bottom row first, so the rows are reversed: with a height of 3, output row 0
    // comes from row 2.
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &readback_[static_cast<std::size_t>(height - 1 - y) * row], row);
  }
  // The frame is opaque whatever alpha the passes left.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace

// Needs a current context. On failure it returns null with the reason in `error`, and the
// half-made device frees its GL objects on the way out.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(const GlDeviceOptions& options, std::string& error) {
  auto device = std::make_unique<GlRenderDevice>(options);
  if (!device->Init(error)) return nullptr;
  return device;
}
