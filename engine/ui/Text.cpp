#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

void Text::Rebuild(Font& f, const Rect& rect, float scale) {
  RichText::Parse(text, richText, color, fontSize, chars_);
  cached_.Clear();
  TextSettings s;
  s.rect = rect;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.baseSize = fontSize;
  s.scaleFactor = scale;
  laidOut_ = layout_.Build(chars_, f, s, cached_);
}

void Text::Reserve(std::size_t chars) {
  built_.text.reserve(chars);
  chars_.reserve(chars);
  const std::size_t copies = effect == TextEffect::OUTLINE ? 9 : effect == TextEffect::SHADOW ? 2 : 1;
  cached_.quads.reserve(chars * copies);
  layout_.Reserve(chars);
  if (richText) RichText::Reserve(chars);
}

void Text::PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) {
  Font* f = ctx.fonts ? ctx.fonts->Get(font) : nullptr;
  if (!f) return;
  RectTransform* rt = GetRectTransform();
  Rect rect = rt ? rt->GetRect() : Rect{};
  // Compared field by field first, so that a steady label never copies its strings.
  bool same = hasBuilt_ && built_.text == text && built_.font == font && built_.fontSize == fontSize &&
              built_.lineSpacing == lineSpacing && built_.scale == ctx.scaleFactor && built_.alignment == alignment &&
              built_.richText == richText && built_.wrap == wrap && built_.color == color && built_.rect == rect &&
              built_.fontPtr == f && built_.atlasGeneration == f->Atlas().Generation() && built_.effect == effect &&
              built_.effectColor == effectColor && built_.effectDistance == effectDistance;
  if (!same) {
    // A label prepared in the scene has room for its text already; the first draw tops up
    // only what its effect, if set since, needs.
    if (!hasBuilt_) Reserve(chars_.capacity() >= text.size() ? chars_.capacity() : FirstRoom());
    Rebuild(*f, rect, ctx.scaleFactor);
    AddEffect();
    // Assigned in place: the key's strings keep their buffers from one text to the next.
    built_.text = text;
    built_.font = font;
    built_.fontSize = fontSize;
    built_.lineSpacing = lineSpacing;
    built_.scale = ctx.scaleFactor;
    built_.alignment = alignment;
    built_.richText = richText;
    built_.wrap = wrap;
    built_.color = color;
    built_.effect = effect;
    built_.effectColor = effectColor;
    built_.effectDistance = effectDistance;
    built_.rect = rect;
    built_.fontPtr = f;
    built_.atlasGeneration = f->Atlas().Generation();
    hasBuilt_ = true;
  }
  mesh.texture = cached_.texture;
  mesh.quads.insert(mesh.quads.end(), cached_.quads.begin(), cached_.quads.end());
}

void Text::AddEffect() {
  if (effect == TextEffect::NONE || cached_.quads.empty()) return;
  const Vector2 d = effectDistance;
  const Vector2 shadow[] = {d};
  const Vector2 outline[] = {{-d.x, -d.y}, {0, -d.y}, {d.x, -d.y}, {-d.x, 0}, {d.x, 0}, {-d.x, d.y}, {0, d.y}, {d.x, d.y}};
  const Vector2* offsets = effect == TextEffect::SHADOW ? shadow : outline;
  const std::size_t count = effect == TextEffect::SHADOW ? 1 : 8;
  // In place, so the mesh keeps its buffer: the glyphs move to the end, the copies fill the front.
  std::vector<UiQuad>& quads = cached_.quads;
  const std::size_t glyphs = quads.size();
  quads.resize(glyphs * (count + 1));
  std::copy_backward(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(glyphs), quads.end());
  const std::size_t first = glyphs * count;
  for (std::size_t o = 0; o < count; ++o) {
    for (std::size_t i = 0; i < glyphs; ++i) {
      UiQuad q = quads[first + i];
      for (UiVertex& v : q.v) {
        v.position = v.position + offsets[o];
        v.color = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * v.color.a};
      }
      quads[o * glyphs + i] = q;
    }
  }
}
