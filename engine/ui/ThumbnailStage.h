#pragma once
// Draws a template's picture into a texture. The renderer frames and draws live scene
// nodes, so the template's mesh renderers (and only those: no behaviour of the item
// wakes up) are mirrored for the moment of the shot under a hidden node of the current
// scene, then destroyed at once.
class RenderSystem;
class RenderTexture;
class Template;
struct ThumbnailView;

namespace ThumbnailStage {
// False when the template has nothing to draw or there is no scene to stage it in.
bool Render(RenderSystem& render, const Template& source, RenderTexture& target, const ThumbnailView& view);
}  // namespace ThumbnailStage
