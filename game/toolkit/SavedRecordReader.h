#pragma once
// Reads a saved record from parsed JSON with the lenient rules of the saved file: the
// record keeps its fresh values for members the text lacks, names it does not know are
// ignored, lists are replaced whole, and null reads as an empty string, an empty list or
// a fresh nested record. A member of the wrong kind fails the read, naming its JSON path.
// A record with OnAfterDeserialize(std::string& error) gets it called once read. A text
// that holds none of the record's own members (`{}`, all of them null, only unknown names)
// is not a saved record and fails the read.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/Json.h"
#include "game/toolkit/SavedRecordWriter.h"

class SavedRecordReader {
 public:
  // On failure `error` is "<json path>: <what was expected>" and `record` may be partly read:
  // read into a fresh record and keep it only on success.
  template <class T>
  static bool Read(JsonView root, T& record, std::string& error) {
    SavedRecordReader r;
    if (!root.IsObject()) {
      r.Fail("expected an object, got " + root.KindName());
    } else {
      r.Object(root, record);
      if (!r.failed_ && r.membersFound_ == 0) r.Fail("holds none of the record's members");
    }
    error = r.error_;
    return !r.failed_;
  }

  template <class V>
  SavedRecordReader& Field(std::string_view name, V& value) {
    if (failed_) return *this;
    JsonView v = current_.Find(name);
    if (!v.Valid()) return *this;
    if (depth_ == 1 && !v.IsNull()) ++membersFound_;
    std::size_t mark = path_.size();
    path_ += '.';
    path_ += name;
    Value(v, value);
    if (!failed_) path_.resize(mark);
    return *this;
  }

 private:
  SavedRecordReader() = default;

  template <class V>
  void Value(JsonView v, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
      if (!v.IsBool()) return Fail("expected a boolean, got " + v.KindName());
      out = v.AsBool();
    } else if constexpr (std::is_enum_v<V>) {
      std::underlying_type_t<V> raw{};
      Value(v, raw);
      out = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
      static_assert(std::is_signed_v<V>, "saved integers are signed");
      if (!v.IsInteger()) return Fail("expected an integer, got " + v.KindName());
      // Out of range (1e19, 2^63 and above) fails the read as any damage does: never wrapped.
      const std::optional<int64_t> x = v.ToInt64();
      if (!x || *x < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
          *x > static_cast<int64_t>(std::numeric_limits<V>::max())) {
        return Fail("expected an integer from " + std::to_string(std::numeric_limits<V>::min()) + " to " +
                    std::to_string(std::numeric_limits<V>::max()) + ", got " + v.Dump());
      }
      out = static_cast<V>(*x);
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (v.IsNull()) {
        out.clear();
      } else if (!v.IsString()) {
        return Fail("expected a string, got " + v.KindName());
      } else {
        out = v.AsString();
      }
    } else if constexpr (SavedRecordDetail::IsVector<V>::value) {
      V items;
      if (!v.IsNull()) {
        if (!v.IsArray()) return Fail("expected an array, got " + v.KindName());
        items.resize(v.Size());
        for (std::size_t i = 0; i < v.Size() && !failed_; ++i) {
          std::size_t mark = path_.size();
          path_ += '[';
          path_ += std::to_string(i);
          path_ += ']';
          Value(v.At(i), items[i]);
          if (!failed_) path_.resize(mark);
        }
      }
      if (!failed_) out = std::move(items);
    } else {
      if (v.IsNull()) {
        out = V{};
      } else if (!v.IsObject()) {
        return Fail("expected an object, got " + v.KindName());
      } else {
        Object(v, out);
      }
    }
  }

  template <class T>
  void Object(JsonView v, T& record) {
    JsonView outer = current_;
    current_ = v;
    ++depth_;
    record.Serialize(*this);
    --depth_;
    current_ = outer;
    if constexpr (requires(std::string & e) { record.OnAfterDeserialize(e); }) {
      std::string why;
      if (!failed_ && !record.OnAfterDeserialize(why)) Fail(why);
    }
  }

  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    error_ = path_ + ": " + what;
  }

  JsonView current_;
  int depth_ = 0;         // records being read, the root one included
  int membersFound_ = 0;  // non-null members of the root record
  std::string path_ = "$";
  std::string error_;
  bool failed_ = false;
};
