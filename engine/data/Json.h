#pragma once
// A thin, read-only view of parsed JSON, so that code outside the engine never sees
// the parser's headers. Views are cheap to copy and valid while their document lives.
#include <cstdint>
#include <memory>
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
  int64_t AsInt() const;
  std::string AsString() const;

  std::size_t Size() const;               // array length or member count
  JsonView At(std::size_t index) const;   // array element
  JsonView Find(std::string_view key) const;  // member, or an invalid view
  std::vector<std::string> Keys() const;  // member names in document order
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

  // Parses text; on failure answers false and fills `error` with where and why.
  bool Parse(std::string_view text, std::string& error);
  JsonView Root() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whole-file text reading; false with a reason when the file cannot be read.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);
