#include "engine/ui/Text.h"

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

void Text::PopulateMesh(UiMesh& mesh, const UiDrawContext& ctx) {
  Font* f = ctx.fonts ? ctx.fonts->Get(font) : nullptr;
  if (!f) return;
  RectTransform* rt = GetRectTransform();
  Rect rect = rt ? rt->GetRect() : Rect{};
  // Compared field by field first, so that a steady label never copies its strings.
  bool same = hasBuilt_ && built_.text == text && built_.font == font && built_.fontSize == fontSize &&
              built_.lineSpacing == lineSpacing && built_.scale == ctx.scaleFactor && built_.alignment == alignment &&
              built_.richText == richText && built_.wrap == wrap && built_.color == color && built_.rect == rect &&
              built_.fontPtr == f && built_.atlasGeneration == f->Atlas().Generation();
  if (!same) {
    Rebuild(*f, rect, ctx.scaleFactor);
    built_ = {text, font, fontSize, lineSpacing, ctx.scaleFactor, alignment, richText, wrap, color, rect, f,
              f->Atlas().Generation()};
    hasBuilt_ = true;
  }
  mesh.texture = cached_.texture;
  mesh.quads.insert(mesh.quads.end(), cached_.quads.begin(), cached_.quads.end());
}
