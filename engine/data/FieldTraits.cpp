/*
 * Holds the table-driven object reader and the readers too long for the header. ReadFields matches
 * each JSON member to a field by name and hands its value to that field's Read, which may come
 * back here for a nested struct. The array-shaped readers collect numbers in a local buffer
 * through ReadFloats and assign the result only when the whole value is good.
 */
#include "engine/data/FieldTraits.h"

#include <algorithm>

bool ReadFields(void* obj, const std::vector<FieldInfo>& fields, std::string_view typeName, JsonView v,
                LoadContext& ctx, std::initializer_list<std::string_view> skip) {
  if (!v.IsObject()) return FieldDetail::Fail(ctx, "an object (" + std::string(typeName) + ")", v);
  const std::size_t before = ctx.ErrorCount();
  // Carries on after a fault, so one pass reports each bad member. Success is judged by the error
  // count; the result of Read is not looked at. Members read before or after a fault stay written
  // in `obj`.
  for (std::size_t m = 0; m < v.Size(); ++m) {
    const std::string_view key = v.KeyAt(m);
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
    // Lives until the end of the iteration, so messages from nested readers carry this key too.
    LoadContext::Scope scope(ctx, key);
    if (it == fields.end()) {
      std::string known;
      for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
      ctx.Error("unknown field of " + std::string(typeName) +
                (known.empty() ? std::string(", which has no fields") : " (expected one of: " + known + ")"));
      continue;
    }
    it->ops->Read(obj, v.ValueAt(m), ctx);
  }
  return ctx.ErrorCount() == before;
}

namespace FieldDetail {
bool ReadFloats(JsonView v, float* out, std::size_t n, LoadContext& ctx, std::string_view expected) {
  // The length must match exactly. On a later fault `out` may be partly filled, so callers pass a
  // scratch buffer.
  if (!v.IsArray() || v.Size() != n) return Fail(ctx, expected, v);
  for (std::size_t i = 0; i < n; ++i) {
    JsonView e = v.At(i);
    if (!e.IsNumber()) {
      LoadContext::Scope s(ctx, i);
      return Fail(ctx, "a number", e);
    }
    LoadContext::Scope s(ctx, i);
    if (!ToFloating(e, out[i], ctx)) return false;
  }
  return true;
}
}  // namespace FieldDetail

bool FieldTraits<Quaternion>::Read(JsonView v, Quaternion& out, LoadContext& ctx) {
  if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return FieldDetail::Fail(ctx, Expected(), v);
  float f[4];
  if (!FieldDetail::ReadFloats(v, f, v.Size(), ctx, Expected())) return false;
  // The length picks the meaning: [0, 90, 0] is Euler angles, [0, 0, 0, 2] a quaternion that
  // normalizes to [0, 0, 0, 1].
  out = v.Size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
  return true;
}

bool FieldTraits<Color>::Read(JsonView v, Color& out, LoadContext& ctx) {
  if (v.IsString()) {
    auto c = Color::FromHex(v.AsString());
    if (!c) {
      ctx.Error("expected " + Expected() + ", got \"" + v.AsString() + "\"");
      return false;
    }
    out = *c;
    return true;
  }
  if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return FieldDetail::Fail(ctx, Expected(), v);
  // Preset so that a three-number colour is opaque.
  float f[4] = {0, 0, 0, 1};
  if (!FieldDetail::ReadFloats(v, f, v.Size(), ctx, Expected())) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldTraits<AnimationCurve>::Read(JsonView v, AnimationCurve& out, LoadContext& ctx) {
  if (!v.IsArray()) return FieldDetail::Fail(ctx, Expected(), v);
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < v.Size(); ++i) {
    LoadContext::Scope s(ctx, i);
    JsonView k = v.At(i);
    // A two-number key leaves both tangents at 0.
    float f[4] = {0, 0, 0, 0};
    if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4)) return FieldDetail::Fail(ctx, "[time, value(, inTangent, outTangent)]", k);
    if (!FieldDetail::ReadFloats(k, f, k.Size(), ctx, "numbers")) return false;
    keys.push_back({f[0], f[1], f[2], f[3]});
  }
  out.SetKeys(std::move(keys));
  return true;
}
