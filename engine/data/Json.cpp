#include "engine/data/Json.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "engine/data/JsonFastReader.h"

using ordered = nlohmann::ordered_json;

namespace {
constexpr double TWO_TO_63 = 9223372036854775808.0;

// A parsed value. A document keeps all of them in one block, each container's items side by
// side (an object's as name, value, name, value...), and its strings in one buffer: reading a
// file makes a handful of allocations, not one per value, and dropping it frees them at once.
struct Node {
  enum class Kind : uint8_t { NUL, BOOL, INT, UINT, FLOAT, STRING, ARRAY, OBJECT };
  Kind kind = Kind::NUL;
  uint32_t count = 0;  // string bytes, array elements or object members
  union {
    uint64_t bits = 0;
    bool b;
    int64_t i;
    uint64_t u;
    double d;
    const char* s;
    // Where a container's items start: nodes after this one, once placed in the document;
    // while it is being read, their index in the document's block.
    int64_t items;
  };

  bool IsContainer() const { return kind == Kind::ARRAY || kind == Kind::OBJECT; }
  std::string_view Text() const { return {s, count}; }
  const Node* Items() const { return this + items; }
};

const Node& N(const void* p) { return *static_cast<const Node*>(p); }

ordered ToNlohmann(const Node& n) {
  switch (n.kind) {
    case Node::Kind::NUL: return nullptr;
    case Node::Kind::BOOL: return n.b;
    case Node::Kind::INT: return n.i;
    case Node::Kind::UINT: return n.u;
    case Node::Kind::FLOAT: return n.d;
    case Node::Kind::STRING: return std::string(n.Text());
    case Node::Kind::ARRAY: {
      ordered a = ordered::array();
      for (uint32_t k = 0; k < n.count; ++k) a.push_back(ToNlohmann(n.Items()[k]));
      return a;
    }
    case Node::Kind::OBJECT: {
      ordered o = ordered::object();
      auto& members = o.get_ref<ordered::object_t&>();
      for (uint32_t k = 0; k < n.count; ++k) {
        members.emplace_back(std::string(n.Items()[2 * k].Text()), ToNlohmann(n.Items()[2 * k + 1]));
      }
      return o;
    }
  }
  return nullptr;
}

struct Values {
  std::vector<Node> nodes;       // every value; the root is the last
  std::unique_ptr<char[]> text;  // every string's bytes, never more than the parsed text's
  std::size_t textUsed = 0, textRoom = 0;
  Node null;
  const Node* root = &null;
  std::vector<std::string> duplicates;

  void Reset(std::size_t room) {
    nodes.clear();
    textUsed = 0;
    if (room > textRoom) {
      text = std::make_unique_for_overwrite<char[]>(room);
      textRoom = room;
    }
    root = &null;
    duplicates.clear();
  }
};

// Builds the document from the parser's events, bottom-up: a container's items gather on a
// stack and move into the document, side by side, once it closes. It also bounds the nesting
// and notes repeated member names (the last value is kept, at the first one's place).
class DomBuilder {
 public:
  using number_integer_t = ordered::number_integer_t;
  using number_unsigned_t = ordered::number_unsigned_t;
  using number_float_t = ordered::number_float_t;
  using string_t = ordered::string_t;
  using binary_t = ordered::binary_t;

  DomBuilder(Values& doc, std::string& error) : doc_(doc), error_(error) { stack_.reserve(64); }

  bool null() { return Put(Node{}); }
  bool boolean(bool b) {
    Node n;
    n.kind = Node::Kind::BOOL;
    n.b = b;
    return Put(n);
  }
  bool number_integer(number_integer_t i) {
    Node n;
    n.kind = Node::Kind::INT;
    n.i = i;
    return Put(n);
  }
  bool number_unsigned(number_unsigned_t u) {
    Node n;
    n.kind = Node::Kind::UINT;
    n.u = u;
    return Put(n);
  }
  bool number_float(number_float_t d, std::string_view) {
    Node n;
    n.kind = Node::Kind::FLOAT;
    n.d = d;
    return Put(n);
  }
  bool string(std::string_view s) {
    Node n;
    return Store(s, n) && Put(n);
  }
  bool string(string_t& s) { return string(std::string_view(s)); }
  bool binary(binary_t&) {
    error_ = "binary values are not read";
    return false;
  }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(std::string_view k) {
    Frame& top = frames_[depth_ - 1];
    if (const std::size_t seen = Lookup(top, k); seen != NONE) {
      doc_.duplicates.push_back(PathTo(k));
      top.slot = seen;
      return true;
    }
    Node name;
    if (!Store(k, name)) return false;
    stack_.push_back(name);
    stack_.push_back(Node{});
    top.slot = stack_.size() - 1;
    if (!top.index.empty()) top.index.emplace(name.Text(), top.slot);
    return true;
  }
  bool key(string_t& k) { return key(std::string_view(k)); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    // Syntax errors give their line and column; the others (1e400) do not.
    if (error_.find(" at line ") == std::string::npos) error_ += " at byte " + std::to_string(position);
    return false;
  }

  // After a whole text has been read: the root, placed last in the document.
  void Finish() {
    Place(root_);
    doc_.root = &doc_.nodes.back();
  }

 private:
  struct Frame {
    bool object = false;
    std::size_t start = 0;  // where its items begin on the stack
    std::size_t slot = 0;   // an object's: the stack place the next value fills
    std::unordered_map<std::string_view, std::size_t> index;  // name -> slot, once past SCAN
  };

  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  static constexpr std::size_t SCAN = 8;  // objects this small are searched; larger ones indexed

  std::size_t Lookup(Frame& f, std::string_view name) {
    const std::size_t members = (stack_.size() - f.start) / 2;
    if (members <= SCAN) {
      for (std::size_t m = 0; m < members; ++m) {
        if (stack_[f.start + 2 * m].Text() == name) return f.start + 2 * m + 1;
      }
      return NONE;
    }
    if (f.index.empty()) {
      for (std::size_t m = 0; m < members; ++m) f.index.emplace(stack_[f.start + 2 * m].Text(), f.start + 2 * m + 1);
    }
    auto it = f.index.find(name);
    return it == f.index.end() ? NONE : it->second;
  }

  // Copies a string's bytes into the document; they always fit, as no string is longer than
  // the text it was read from.
  bool Store(std::string_view s, Node& n) {
    if (s.size() > doc_.textRoom - doc_.textUsed) {
      error_ = "strings longer than the text they were read from";
      return false;
    }
    char* at = doc_.text.get() + doc_.textUsed;
    if (!s.empty()) std::memcpy(at, s.data(), s.size());
    doc_.textUsed += s.size();
    n.kind = Node::Kind::STRING;
    n.count = static_cast<uint32_t>(s.size());
    n.s = at;
    return true;
  }

  bool Put(const Node& n) {
    if (depth_ == 0) {
      root_ = n;
    } else if (Frame& top = frames_[depth_ - 1]; top.object) {
      stack_[top.slot] = n;  // a repeated name keeps the last value
    } else {
      stack_.push_back(n);
    }
    return true;
  }

  bool Open(bool object) {
    if (depth_ >= static_cast<std::size_t>(JsonDocument::MAX_DEPTH)) {
      error_ = "arrays and objects nested deeper than " + std::to_string(JsonDocument::MAX_DEPTH) + " levels";
      return false;
    }
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.object = object;
    f.start = stack_.size();
    f.slot = 0;
    f.index.clear();
    return true;
  }

  // Moves a value into the document, its items' place made relative to its own.
  void Place(Node n) {
    const auto at = static_cast<int64_t>(doc_.nodes.size());
    if (n.IsContainer()) n.items -= at;
    doc_.nodes.push_back(n);
  }

  bool Close() {
    Frame& f = frames_[depth_ - 1];
    Node c;
    c.kind = f.object ? Node::Kind::OBJECT : Node::Kind::ARRAY;
    const std::size_t items = stack_.size() - f.start;
    c.count = static_cast<uint32_t>(f.object ? items / 2 : items);
    c.items = static_cast<int64_t>(doc_.nodes.size());
    for (std::size_t k = f.start; k < stack_.size(); ++k) Place(stack_[k]);
    stack_.resize(f.start);
    --depth_;
    return Put(c);
  }

  std::string PathTo(std::string_view key) const {
    std::string path = "$";
    for (std::size_t i = 0; i + 1 < depth_; ++i) {
      const Frame& f = frames_[i];
      if (f.object) {
        path += '.';
        path += stack_[f.slot - 1].Text();
      } else {
        path += '[' + std::to_string(frames_[i + 1].start - f.start) + ']';
      }
    }
    path += '.';
    path += key;
    return path;
  }

  Values& doc_;
  std::string& error_;
  std::vector<Node> stack_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  Node root_;
};
}  // namespace

struct JsonDocument::Impl : Values {};

bool JsonView::IsNull() const { return node_ && N(node_).kind == Node::Kind::NUL; }
bool JsonView::IsBool() const { return node_ && N(node_).kind == Node::Kind::BOOL; }
bool JsonView::IsNumber() const {
  if (!node_) return false;
  const Node::Kind k = N(node_).kind;
  return k == Node::Kind::INT || k == Node::Kind::UINT || k == Node::Kind::FLOAT;
}
bool JsonView::IsInteger() const {
  if (!node_) return false;
  const Node& n = N(node_);
  if (n.kind == Node::Kind::INT || n.kind == Node::Kind::UINT) return true;
  if (n.kind == Node::Kind::FLOAT) return std::isfinite(n.d) && std::trunc(n.d) == n.d;
  return false;
}
bool JsonView::IsString() const { return node_ && N(node_).kind == Node::Kind::STRING; }
bool JsonView::IsArray() const { return node_ && N(node_).kind == Node::Kind::ARRAY; }
bool JsonView::IsObject() const { return node_ && N(node_).kind == Node::Kind::OBJECT; }

bool JsonView::AsBool() const { return IsBool() && N(node_).b; }
double JsonView::AsDouble() const {
  if (!node_) return 0.0;
  const Node& n = N(node_);
  switch (n.kind) {
    case Node::Kind::INT: return static_cast<double>(n.i);
    case Node::Kind::UINT: return static_cast<double>(n.u);
    case Node::Kind::FLOAT: return n.d;
    default: return 0.0;
  }
}
int64_t JsonView::AsInt() const {
  if (!IsNumber()) return 0;
  if (auto exact = ToInt64()) return *exact;
  const Node& n = N(node_);
  if (n.kind == Node::Kind::UINT) return std::numeric_limits<int64_t>::max();
  const double d = n.d;
  if (std::isnan(d)) return 0;
  if (d >= TWO_TO_63) return std::numeric_limits<int64_t>::max();
  if (d < -TWO_TO_63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);  // a fraction in range: truncated toward zero
}
std::optional<int64_t> JsonView::ToInt64() const {
  if (!node_) return std::nullopt;
  const Node& n = N(node_);
  if (n.kind == Node::Kind::UINT) {
    if (n.u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(n.u);
  }
  if (n.kind == Node::Kind::INT) return n.i;
  if (n.kind == Node::Kind::FLOAT) {
    const double d = n.d;
    // [-2^63, 2^63) holds exactly the doubles that convert without overflow.
    if (!(d >= -TWO_TO_63 && d < TWO_TO_63) || std::trunc(d) != d) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}
std::string JsonView::AsString() const { return std::string(StringView()); }
std::string_view JsonView::StringView() const { return IsString() ? N(node_).Text() : std::string_view{}; }

std::size_t JsonView::Size() const {
  if (!node_) return 0;
  const Node& n = N(node_);
  return n.IsContainer() ? n.count : 0;
}

JsonView JsonView::At(std::size_t index) const {
  if (!IsArray() || index >= N(node_).count) return {};
  return JsonView(N(node_).Items() + index);
}

JsonView JsonView::Find(std::string_view key) const {
  if (!IsObject()) return {};
  const Node& n = N(node_);
  for (uint32_t m = 0; m < n.count; ++m) {
    if (n.Items()[2 * m].Text() == key) return JsonView(n.Items() + 2 * m + 1);
  }
  return {};
}

std::vector<std::string> JsonView::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  keys.reserve(Size());
  for (std::size_t m = 0; m < Size(); ++m) keys.emplace_back(KeyAt(m));
  return keys;
}

std::string_view JsonView::KeyAt(std::size_t index) const {
  if (!IsObject() || index >= N(node_).count) return {};
  return N(node_).Items()[2 * index].Text();
}

JsonView JsonView::ValueAt(std::size_t index) const {
  if (!IsObject() || index >= N(node_).count) return {};
  return JsonView(N(node_).Items() + 2 * index + 1);
}

std::string JsonView::KindName() const {
  if (!node_) return "nothing";
  switch (N(node_).kind) {
    case Node::Kind::NUL: return "null";
    case Node::Kind::BOOL: return "a boolean";
    case Node::Kind::INT:
    case Node::Kind::UINT:
    case Node::Kind::FLOAT: return "a number";
    case Node::Kind::STRING: return "a string";
    case Node::Kind::ARRAY: return "an array";
    case Node::Kind::OBJECT: return "an object";
  }
  return "an object";
}

// Only messages dump values; the full library words them as it always has.
std::string JsonView::Dump() const { return node_ ? ToNlohmann(N(node_)).dump() : std::string{}; }

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
  error.clear();
  bool ok = false;
  try {
    impl_->Reset(text.size());
    if (text.size() >= std::numeric_limits<uint32_t>::max()) {
      error = "cannot parse a text of 4 GiB or more";
      return false;
    }
    // Room for the values in one go for most texts: about one per 4 bytes.
    impl_->nodes.reserve(text.size() / 4 + 8);
    {
      DomBuilder builder(*impl_, error);
      ok = JsonFastReader(text, builder).Read();
      if (ok) builder.Finish();
    }
    if (!ok) {
      // Text the quick reader leaves alone, and every fault, go through the full parser.
      impl_->Reset(text.size());
      error.clear();
      DomBuilder builder(*impl_, error);
      ok = ordered::sax_parse(text.begin(), text.end(), &builder);
      if (ok) builder.Finish();
    }
  } catch (const std::exception& e) {
    // The builder answers every fault it sees; this is the allocator giving up.
    error = std::string("cannot parse: ") + e.what();
    ok = false;
  }
  if (!ok) {
    impl_->Reset(0);
    if (error.empty()) error = "not valid JSON";
  }
  return ok;
}

JsonView JsonDocument::Root() const { return JsonView(impl_->root); }

const std::vector<std::string>& JsonDocument::DuplicateKeys() const { return impl_->duplicates; }

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
  // The C library's file rather than a stream: no locale and buffers set up per file, which
  // cost more than reading a small file.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  // Sized from the end's position and read in one go where the file can tell it.
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0) text.resize(static_cast<std::size_t>(size));
    std::rewind(file.get());
  }
  std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file.get());
  text.resize(got);  // a file that shrank meanwhile
  // Anything past the size seen (a file still growing, a pipe) is read on.
  char chunk[4096];
  while (!std::ferror(file.get()) && !std::feof(file.get())) {
    got = std::fread(chunk, 1, sizeof chunk, file.get());
    text.append(chunk, got);
  }
  if (std::ferror(file.get())) {
    error = "cannot read " + path;
    return false;
  }
  out = std::move(text);
  return true;
}
