/*
 * Turns JSON values into typed C++ fields, with the reader chosen at compile time by the field's
 * type and, for containers, again by the element's. FieldInfo lists hide those types behind void
 * pointers: ReadFields finds an entry by member name and calls its Read, and a nested struct goes
 * through the same loop with its own list. Readers answer false on a fault and share one
 * LoadContext, whose scopes tell messages where they are. After a tree copy, Remap redirects Ref
 * fields, also those inside arrays, maps and structs.
 */
#pragma once
// How each kind of field reads from JSON, which text describes it in messages, and how
// it follows a tree copy. Specialise FieldTraits (or EnumTraits for an enumeration) to
// add a kind.
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/Asset.h"
#include "engine/data/Color.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"
#include "engine/data/RemapTable.h"

// Declared without a general body, so a field of a kind no specialisation covers fails to compile
// instead of failing at load.
template <class T>
struct FieldTraits;

// Specialise with `static constexpr std::array<std::pair<E, std::string_view>, N> entries`.
template <class E>
struct EnumTraits;

// Objects and assets are kept out because fields name them by path, through Ref<T> and const T*;
// only plain structs are read in place from a nested JSON object.
template <class T>
concept ReflectedStruct = requires { &T::Reflect; } && !std::derived_from<T, Object> && !std::derived_from<T, Asset>;

// The type-erased face of one field, which lets one loop read, copy or remap the fields of
// unrelated types. Nothing checks the void pointers: they must point at the root type the field
// was registered for.
class FieldOps {
 public:
  virtual ~FieldOps() = default;
  // `obj` points at the reflected object's root type: Component, Asset, or the struct itself.
  virtual bool Read(void* obj, JsonView v, LoadContext& ctx) const = 0;
  // Copies the value as it stands, so a Ref in `dst` still points at the source's target until
  // Remap runs.
  virtual void Copy(void* dst, const void* src) const = 0;
  virtual void Remap(void* obj, const RemapTable& table) const = 0;
  virtual std::string Expected() const = 0;
};

// `name` is matched against the JSON key exactly, case included. Copies of an entry share the same
// constant operations.
struct FieldInfo {
  std::string name;
  std::shared_ptr<const FieldOps> ops;
};

// Declared ahead because the struct reader at the end of this header calls it, both to read and to
// remap.
template <class T>
const std::vector<FieldInfo>& StructFields();

// Reads every member of `v` into `obj` through `fields`; unknown members are errors.
// `skip` names members the caller handles itself.
bool ReadFields(void* obj, const std::vector<FieldInfo>& fields, std::string_view typeName, JsonView v,
                LoadContext& ctx, std::initializer_list<std::string_view> skip = {});

namespace FieldDetail {
// Answers false so that a reader can report and leave in one statement. It names only the kind of
// value found, such as "an array"; readers that want the value itself in the message build their
// own.
inline bool Fail(LoadContext& ctx, std::string_view expected, JsonView v) {
  ctx.Error("expected " + std::string(expected) + ", got " + v.KindName());
  return false;
}
bool ReadFloats(JsonView v, float* out, std::size_t n, LoadContext& ctx, std::string_view expected);
// A number into F, refused when F cannot hold it (1e39 would be an infinite float).
template <class F>
bool ToFloating(JsonView v, F& out, LoadContext& ctx) {
  const double d = v.AsDouble();
  // Compared as doubles before narrowing, since converting an out-of-range double to float is
  // undefined. When F is double, only an infinity can fail this test.
  if (std::abs(d) > static_cast<double>(std::numeric_limits<F>::max())) {
    ctx.Error(std::string("expected a number within the range of a ") +
              (sizeof(F) == sizeof(float) ? "float (about -3.4e38 to 3.4e38)" : "double") + ", got " + v.Dump());
    return false;
  }
  out = static_cast<F>(d);
  return true;
}
}  // namespace FieldDetail

template <>
struct FieldTraits<bool> {
  static std::string Expected() { return "a boolean"; }
  static bool Read(JsonView v, bool& out, LoadContext& ctx) {
    if (!v.IsBool()) return FieldDetail::Fail(ctx, Expected(), v);
    out = v.AsBool();
    return true;
  }
  // Plain values hold no pointer into a tree, so a copy leaves nothing to redirect.
  static void Remap(bool&, const RemapTable&) {}
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldTraits<I> {
  static std::string Expected() {
    return "an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
           std::to_string(std::numeric_limits<I>::max());
  }
  static bool Read(JsonView v, I& out, LoadContext& ctx) {
    // A number without a fraction counts whatever its spelling: 3.0 and 3e2 pass, 3.5 does not.
    if (!v.IsInteger()) return FieldDetail::Fail(ctx, Expected(), v);
    const std::optional<int64_t> x = v.ToInt64();
    // The upper bound is compared unsigned because the maximum of uint64_t does not fit in
    // int64_t. The test for above zero must come first: -5 cast to unsigned would be huge and be
    // refused for an int. For uint8_t, 300 fails the upper bound and -1 the lower.
    if (!x || *x < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (*x > 0 && static_cast<uint64_t>(*x) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
      ctx.Error("expected " + Expected() + ", got " + v.Dump());
      return false;
    }
    out = static_cast<I>(*x);
    return true;
  }
  static void Remap(I&, const RemapTable&) {}
};

template <class F>
  requires std::is_floating_point_v<F>
struct FieldTraits<F> {
  static std::string Expected() { return "a number"; }
  static bool Read(JsonView v, F& out, LoadContext& ctx) {
    if (!v.IsNumber()) return FieldDetail::Fail(ctx, Expected(), v);
    return FieldDetail::ToFloating(v, out, ctx);
  }
  static void Remap(F&, const RemapTable&) {}
};

template <>
struct FieldTraits<std::string> {
  static std::string Expected() { return "a string"; }
  static bool Read(JsonView v, std::string& out, LoadContext& ctx) {
    if (!v.IsString()) return FieldDetail::Fail(ctx, Expected(), v);
    out = v.AsString();
    return true;
  }
  static void Remap(std::string&, const RemapTable&) {}
};

template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> {
  static std::string Expected() {
    std::string s = "one of";
    for (const auto& [value, name] : EnumTraits<E>::entries) s += " \"" + std::string(name) + "\"";
    return s;
  }
  static bool Read(JsonView v, E& out, LoadContext& ctx) {
    if (v.IsString()) {
      const std::string_view s = v.StringView();
      // Names are compared exactly; when two entries share a name, the first one wins.
      for (const auto& [value, name] : EnumTraits<E>::entries) {
        if (name == s) {
          out = value;
          return true;
        }
      }
      ctx.Error("expected " + Expected() + ", got \"" + std::string(s) + "\"");
      return false;
    }
    // A number is looked up among the entries and not simply cast, so a value that is not listed,
    // such as a combination of flags, is refused.
    if (v.IsInteger()) {
      for (const auto& [value, name] : EnumTraits<E>::entries) {
        if (static_cast<int64_t>(value) == v.AsInt()) {
          out = value;
          return true;
        }
      }
    }
    return FieldDetail::Fail(ctx, Expected(), v);
  }
  static void Remap(E&, const RemapTable&) {}
};

template <>
struct FieldTraits<Vector2> {
  static std::string Expected() { return "an array of 2 numbers"; }
  static bool Read(JsonView v, Vector2& out, LoadContext& ctx) {
    float f[2];
    if (!FieldDetail::ReadFloats(v, f, 2, ctx, Expected())) return false;
    out = {f[0], f[1]};
    return true;
  }
  static void Remap(Vector2&, const RemapTable&) {}
};

template <>
struct FieldTraits<Vector3> {
  static std::string Expected() { return "an array of 3 numbers"; }
  static bool Read(JsonView v, Vector3& out, LoadContext& ctx) {
    float f[3];
    if (!FieldDetail::ReadFloats(v, f, 3, ctx, Expected())) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static void Remap(Vector3&, const RemapTable&) {}
};

template <>
struct FieldTraits<Vector4> {
  static std::string Expected() { return "an array of 4 numbers"; }
  static bool Read(JsonView v, Vector4& out, LoadContext& ctx) {
    float f[4];
    if (!FieldDetail::ReadFloats(v, f, 4, ctx, Expected())) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Remap(Vector4&, const RemapTable&) {}
};

template <>
struct FieldTraits<Quaternion> {
  static std::string Expected() { return "3 Euler angles in degrees or a quaternion [x, y, z, w]"; }
  static bool Read(JsonView v, Quaternion& out, LoadContext& ctx);
  static void Remap(Quaternion&, const RemapTable&) {}
};

template <>
struct FieldTraits<Color> {
  static std::string Expected() { return "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\""; }
  static bool Read(JsonView v, Color& out, LoadContext& ctx);
  static void Remap(Color&, const RemapTable&) {}
};

template <>
struct FieldTraits<AnimationCurve> {
  static std::string Expected() { return "an array of keys [time, value(, inTangent, outTangent)]"; }
  static bool Read(JsonView v, AnimationCurve& out, LoadContext& ctx);
  static void Remap(AnimationCurve&, const RemapTable&) {}
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Expected() { return "an array of " + FieldTraits<T>::Expected(); }
  static bool Read(JsonView v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.IsArray()) return FieldDetail::Fail(ctx, Expected(), v);
    // Elements start from their defaults, not from what `out` held: the JSON array replaces the
    // old one and does not merge with it.
    std::vector<T> items(v.Size());
    bool ok = true;
    for (std::size_t i = 0; i < v.Size(); ++i) {
      LoadContext::Scope s(ctx, i);
      // Read stands before `ok` so that it still runs after an earlier failure, and each bad
      // element gets its message.
      ok = FieldTraits<T>::Read(v.At(i), items[i], ctx) && ok;
    }
    // A single bad element leaves the whole old vector in place.
    if (ok) out = std::move(items);
    return ok;
  }
  static void Remap(std::vector<T>& items, const RemapTable& table) {
    for (auto& item : items) FieldTraits<T>::Remap(item, table);
  }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
  static std::string Expected() { return "an object whose members are " + FieldTraits<T>::Expected(); }
  static bool Read(JsonView v, std::map<std::string, T>& out, LoadContext& ctx) {
    if (!v.IsObject()) return FieldDetail::Fail(ctx, Expected(), v);
    std::map<std::string, T> items;
    bool ok = true;
    for (const std::string& key : v.Keys()) {
      LoadContext::Scope s(ctx, key);
      // Indexing creates the entry with a default value for Read to fill. As with arrays, the
      // result replaces the map, so old keys absent from the JSON disappear.
      ok = FieldTraits<T>::Read(v.Find(key), items[key], ctx) && ok;
    }
    if (ok) out = std::move(items);
    return ok;
  }
  static void Remap(std::map<std::string, T>& items, const RemapTable& table) {
    // Only the values can hold references; keys are plain strings.
    for (auto& [key, item] : items) FieldTraits<T>::Remap(item, table);
  }
};

// A definition asset, by path: "weapons/Blower". Null reads as none.
template <class T>
  requires std::derived_from<T, Asset>
struct FieldTraits<const T*> {
  static std::string Expected() { return "the path of a " + std::string(TypeName<T>()) + " asset"; }
  static bool Read(JsonView v, const T*& out, LoadContext& ctx) {
    if (v.IsNull()) {
      out = nullptr;
      return true;
    }
    if (!v.IsString()) return FieldDetail::Fail(ctx, Expected(), v);
    // The caller gets no extra message from here when the path does not resolve.
    const Asset* a = ctx.ResolveAsset(v.StringView(), TypeName<T>());
    if (!a) return false;
    // The cast settles the type, and a type derived from T is accepted. On a mismatch `out` has
    // already become null.
    out = dynamic_cast<const T*>(a);
    if (!out) {
      ctx.Error("expected " + Expected() + ", \"" + v.AsString() + "\" is another kind of asset");
      return false;
    }
    return true;
  }
  // Assets are not part of a copied tree, so source and copy go on sharing the same one.
  static void Remap(const T*&, const RemapTable&) {}
};

// A node or component: "Body/Hand" inside the same tree, "@templates/Coin" for a
// template's root. For a component type the node must carry one. Null or "" reads as none.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Expected() {
    return std::is_same_v<T, Node> ? std::string("a node path")
                                   : "a path to a node with a " + std::string(TypeName<T>());
  }
  static bool Read(JsonView v, Ref<T>& out, LoadContext& ctx) {
    if (v.IsNull() || (v.IsString() && v.StringView().empty())) {
      out.Reset();
      return true;
    }
    if (!v.IsString()) return FieldDetail::Fail(ctx, Expected(), v);
    Node* n = ctx.ResolveNode(v.StringView());
    if (!n) return false;
    if constexpr (std::is_same_v<T, Node>) {
      out = n;
    } else {
      // Looked up at once, so the target node must already carry its components when this field is
      // read.
      T* c = n->GetComponent<T>();
      if (!c) {
        ctx.Error("expected " + Expected() + ", \"" + v.AsString() + "\" has none");
        return false;
      }
      out = c;
    }
    return true;
  }
  static void Remap(Ref<T>& ref, const RemapTable& table) {
    // An empty reference stays empty, and a target the table does not know keeps its old pointer.
    if (T* old = ref.Get()) {
      // The static cast relies on the table pairing each object with a copy of the same type, as
      // CopyNodes does by creating components from the source's registered type.
      if (Object* copy = table.Find(old)) ref = static_cast<T*>(copy);
    }
  }
};

template <ReflectedStruct T>
struct FieldTraits<T> {
  static std::string Expected() { return "an object (" + std::string(TypeName<T>()) + ")"; }
  static bool Read(JsonView v, T& out, LoadContext& ctx) {
    if (!v.IsObject()) return FieldDetail::Fail(ctx, Expected(), v);
    // Starts from the current value, so members the JSON leaves out keep theirs: {"x": 5} over x =
    // 1, y = 2 gives x = 5, y = 2.
    T item = out;
    // ReadFields writes as it goes, so it works on the copy; after a fault `out` is untouched.
    if (!ReadFields(&item, StructFields<T>(), TypeName<T>(), v, ctx)) return false;
    out = std::move(item);
    return true;
  }
  static void Remap(T& item, const RemapTable& table) {
    // Descends through the struct's own list, which is how a Ref inside a nested struct gets
    // redirected.
    for (const auto& f : StructFields<T>()) f.ops->Remap(&item, table);
  }
};
