/*
 * Provides a render device that ignores every draw, so callers can run the same frame code without
 * a graphics context.
 */
#include "engine/render/NullRenderDevice.h"

namespace {
class NullRenderDevice final : public RenderDevice {
 public:
  bool IsNull() const override { return true; }
  void BeginFrame(int, int) override {}
  void BeginPass(const PassParams&) override {}
  void DrawMeshInstanced(const Mesh&, int, const Material&, const Matrix4x4*, int) override {}
  void DrawParticles(const Material&, const ParticleInstance*, int) override {}
  void DrawTrail(const Material&, const TrailVertex*, int) override {}
  void DrawUI(const UIBatch&) override {}
  void EndFrame() override {}
  // False means there is no picture; the buffer and both sizes are left untouched, so callers must
  // check the result before using them.
  bool ReadFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
};
}  // namespace

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }
