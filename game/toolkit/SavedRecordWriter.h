#pragma once
// Writes a saved record as compact JSON (no spaces, no line breaks), members in the
// order the record's Serialize names them. A record type declares:
//
//   template <class A> void Serialize(A& a) { a.Field("id", id).Field("unlocked", unlocked); }
//
// Supported members: bool, integers, enumerations (written as their integer), strings,
// std::vector of any of these, and nested records. A record with OnBeforeSerialize()
// gets it called first (the inventory fills its stored lists there).
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace SavedRecordDetail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace SavedRecordDetail

class SavedRecordWriter {
 public:
  template <class T>
  static std::string Write(T& record) {
    std::string out;
    WriteInto(record, out);
    return out;
  }
  // Replaces `out` by the record's text, in the buffer `out` already has.
  template <class T>
  static void WriteInto(T& record, std::string& out) {
    SavedRecordWriter w;
    w.out_.swap(out);
    w.out_.clear();
    w.Object(record);
    out.swap(w.out_);
  }

  template <class V>
  SavedRecordWriter& Field(std::string_view name, V& value) {
    if (!first_) out_ += ',';
    first_ = false;
    String(name);
    out_ += ':';
    Value(value);
    return *this;
  }

 private:
  SavedRecordWriter() = default;

  template <class V>
  void Value(V& v) {
    if constexpr (std::is_same_v<V, bool>) {
      out_ += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<V>) {
      Number(static_cast<std::underlying_type_t<V>>(v));
    } else if constexpr (std::is_integral_v<V>) {
      Number(v);
    } else if constexpr (std::is_same_v<V, std::string>) {
      String(v);
    } else if constexpr (SavedRecordDetail::IsVector<V>::value) {
      out_ += '[';
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out_ += ',';
        Value(v[i]);
      }
      out_ += ']';
    } else {
      Object(v);
    }
  }

  template <class T>
  void Object(T& record) {
    if constexpr (requires { record.OnBeforeSerialize(); }) record.OnBeforeSerialize();
    out_ += '{';
    bool outer = first_;
    first_ = true;
    record.Serialize(*this);
    first_ = outer;
    out_ += '}';
  }

  template <class I>
  void Number(I v) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out_.append(digits, end);
  }

  // A JSON string with the escapes RFC 8259 requires; well-formed UTF-8 passes through
  // unchanged, each byte of an ill-formed sequence becomes U+FFFD.
  void String(std::string_view s);

  std::string out_;
  bool first_ = true;
};
