/*
 * Collects the user interface's quads into one vertex list and a list of draw commands, which the
 * device later walks in order. Both DrawQuad forms build four vertices and hand them to
 * AddVertices, which applies the top of the clip stack and either extends the last command or
 * starts another. Clear empties the quads, commands and clips but leaves the sources registered.
 */
#include "engine/render/UIBatch.h"

#include <algorithm>
#include <cassert>

namespace {
uint32_t Pack(Color c) {
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and the colour {1, 0.5, 0, 1} packs to
  // 0xFF0080FF.
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
}  // namespace

UIRect UIRect::Intersect(const UIRect& a, const UIRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Disjoint rectangles give a size of 0, never a negative one, and AddVertices drops quads under
  // such a clip.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UIBatch& UIBatch::Get() {
  static UIBatch batch;
  return batch;
}

void UIBatch::DrawQuad(const UIRect& r, const Texture* texture, Color color, const UIRect& uv) {
  const uint32_t c = Pack(color);
  const UIVertex v[4] = {
      {{r.x, r.y}, {uv.x, uv.y}, c},
      {{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, c},
      {{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, c},
      {{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, c},
  };
  AddVertices(v, texture);
}

void UIBatch::DrawQuad(const Vector2 corners[4], const Vector2 uvs[4], const Texture* texture, Color color) {
  const uint32_t c = Pack(color);
  const UIVertex v[4] = {{corners[0], uvs[0], c}, {corners[1], uvs[1], c}, {corners[2], uvs[2], c},
                         {corners[3], uvs[3], c}};
  AddVertices(v, texture);
}

void UIBatch::AddVertices(const UIVertex v[4], const Texture* texture) {
  const bool clipped = !clipStack_.empty();
  const UIRect clip = clipped ? clipStack_.back() : UIRect{};
  if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f)) return;  // fully clipped away
  const uint32_t quad = static_cast<uint32_t>(vertices_.size() / 4);
  vertices_.insert(vertices_.end(), v, v + 4);
  if (!commands_.empty()) {
    UIDrawCommand& last = commands_.back();
    const bool sameClip = last.clipped == clipped &&
                          (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                        last.clip.width == clip.width && last.clip.height == clip.height));
    // Only the last command may grow, since joining an earlier one would change the drawing order:
    // textures A, B, A make three commands.
    if (last.texture == texture && sameClip) {
      ++last.quadCount;
      return;
    }
  }
  commands_.push_back({texture, clip, clipped, quad, 1});
}

void UIBatch::PushClipRect(const UIRect& rect) {
  clipStack_.push_back(clipStack_.empty() ? rect : UIRect::Intersect(clipStack_.back(), rect));
}

void UIBatch::PopClipRect() {
  assert(!clipStack_.empty() && "PopClipRect without a PushClipRect");
  // In a release build an extra pop leaves the empty stack alone.
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void UIBatch::AddSource(UIDrawSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void UIBatch::RemoveSource(UIDrawSource& source) { std::erase(sources_, &source); }

void UIBatch::CollectFromSources() {
  // A source may remove itself while drawing; walk a stable count.
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->DrawUI(*this);
  // A clip that a source left pushed must not cut quads added later.
  clipStack_.clear();
}

void UIBatch::Clear() {
  vertices_.clear();
  commands_.clear();
  clipStack_.clear();
}
