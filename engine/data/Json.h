#pragma once
// A thin, read-only view of parsed JSON, so that code outside the engine never sees
// the parser's headers. Views are cheap to copy and valid while their document lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonView {
 public:
  JsonView() = default;

  bool Valid() const { return node_ != nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  double AsDouble() const;
  // The integer value, clamped to the 64-bit range; 0 when not a number.
  int64_t AsInt() const;
  // The value when it is a whole number within the signed 64-bit range: none for a
  // fraction, for 1e19 or for 2^63 and above, so that no caller wraps or truncates.
  std::optional<int64_t> ToInt64() const;
  std::string AsString() const;
  // The string without a copy, valid while the document lives; empty when not a string.
  std::string_view StringView() const;

  std::size_t Size() const;               // array length or member count
  JsonView At(std::size_t index) const;   // array element
  JsonView Find(std::string_view key) const;  // member, or an invalid view
  std::vector<std::string> Keys() const;  // member names in document order
  // The index-th member of an object, in document order (index < Size()): its name, valid
  // while the document lives, and its value. Empty and invalid past the end or for non-objects.
  std::string_view KeyAt(std::size_t index) const;
  JsonView ValueAt(std::size_t index) const;
  // "a number", "a string", "an object"... for messages.
  std::string KindName() const;
  std::string Dump() const;

 private:
  friend class JsonDocument;
  explicit JsonView(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  // Arrays and objects nest at most this deep; deeper texts do not parse. Far above any
  // file the game writes or ships, and low enough that walking a tree never exhausts the stack.
  static constexpr int MAX_DEPTH = 256;

  // Parses text; on failure answers false and fills `error` with where and why. Every
  // failure is answered so (syntax, a number beyond the double range such as 1e400,
  // nesting deeper than MAX_DEPTH, ill-formed UTF-8, a text of 4 GiB or more): nothing is
  // thrown.
  bool Parse(std::string_view text, std::string& error);
  JsonView Root() const;
  // JSON paths ("$.a[2].b") of the members that appeared more than once in their object,
  // in document order; the last value is the one kept. Strict readers refuse them.
  const std::vector<std::string>& DuplicateKeys() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whole-file text reading; false with a reason when the file cannot be read.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
