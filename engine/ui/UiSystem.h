#pragma once
// The user interface in the frame: pointer events from the first touch at the start of
// the frame (add it to the frame loop after the input system), and every canvas drawn
// through the renderer's 2D batch after the 3D scene. Owns the fonts, the sprite pixels
// and their textures, and the thumbnails of templates: each is rendered once, at the
// start of the frame after it was first shown (or all at start with PrepareThumbnails),
// never in the middle of drawing.
// Current() is the most recently made UI system that is still alive.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/UIBatch.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/InputPointer.h"
#include "engine/ui/SpriteTextures.h"

class AssetDatabase;
class PixelImage;
class Sprite;
class Texture;

class UiSystem final : public EngineSystem, public CurrentInstance<UiSystem>, public UIDrawSource {
 public:
  // `source` null reads the platform's first touch.
  explicit UiSystem(std::string fontsDir = FontLibrary::DefaultFontsDir(), const PointerInput* source = nullptr);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void BeginFrame() override;
  void DrawUI(UIBatch& batch) override;

  // Renders the thumbnail of every sprite in `assets` that has one. Call it once the scene
  // exists (the models are staged in it for the moment of the shot).
  void PrepareThumbnails(const AssetDatabase& assets);

  EventSystem& Events() { return events_; }
  FontLibrary& Fonts() { return fonts_; }
  SpriteTextures& Sprites() { return sprites_; }
  const CanvasRenderer& Renderer() const { return renderer_; }

 private:
  class BatchSink;
  const Texture* TextureOf(const UiTexture& t);
  void Upload(const PixelImage& pixels, Texture& texture);
  void RenderPendingThumbnails();

  InputPointer input_;
  EventSystem events_;
  FontLibrary fonts_;
  SpriteTextures sprites_;
  CanvasRenderer renderer_;
  struct Uploaded {
    std::unique_ptr<Texture> texture;
    uint32_t version = 0;
  };
  std::unordered_map<const PixelImage*, Uploaded> uploaded_;
  std::unordered_map<uint64_t, std::unique_ptr<Texture>> thumbnails_;
  std::vector<const Sprite*> pendingThumbnails_;
};
