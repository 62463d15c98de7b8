#include "engine/data/Json.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/data/JsonFastReader.h"

using ordered = nlohmann::ordered_json;

namespace {
const ordered& J(const void* p) { return *static_cast<const ordered*>(p); }
constexpr double TWO_TO_63 = 9223372036854775808.0;

// Builds the document from the parser's events, bottom-up: a container is assembled in its
// own frame and moved into its parent once closed, so no value is ever copied (the parser's
// own builder copies every member of an object each time the object grows, which recurses
// as deep as the text nests). It also bounds the nesting and notes repeated member names.
class GuardedBuilder {
 public:
  using number_integer_t = ordered::number_integer_t;
  using number_unsigned_t = ordered::number_unsigned_t;
  using number_float_t = ordered::number_float_t;
  using string_t = ordered::string_t;
  using binary_t = ordered::binary_t;

  GuardedBuilder(ordered& root, std::vector<std::string>& duplicates, std::string& error)
      : root_(root), duplicates_(duplicates), error_(error) {
    frames_.reserve(JsonDocument::MAX_DEPTH);  // open containers never move
  }

  bool null() { return Put(nullptr); }
  bool boolean(bool b) { return Put(b); }
  bool number_integer(number_integer_t i) { return Put(i); }
  bool number_unsigned(number_unsigned_t u) { return Put(u); }
  bool number_float(number_float_t d, const string_t&) { return Put(d); }
  bool string(string_t& s) { return Put(std::move(s)); }
  bool binary(binary_t& b) { return Put(ordered::binary(std::move(b))); }
  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }
  bool key(string_t& k) {
    Frame& top = frames_.back();
    if (const std::size_t seen = Lookup(top, k); seen != NONE) {
      duplicates_.push_back(PathTo(k));
      top.slot = seen;
      return true;
    }
    top.members.emplace_back(std::move(k), nullptr);
    top.slot = top.members.size() - 1;
    if (!top.index.empty()) top.index.emplace(top.members.back().first, top.slot);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    // Syntax errors give their line and column; the others (1e400) do not.
    if (error_.find(" at line ") == std::string::npos) error_ += " at byte " + std::to_string(position);
    return false;
  }

 private:
  struct Frame {
    bool object = false;
    ordered array;                                        // elements, when an array
    std::vector<std::pair<std::string, ordered>> members;  // when an object, in document order
    std::unordered_map<std::string, std::size_t> index;   // member name -> place, once past SCAN
    std::size_t slot = 0;                                  // the member the next value fills
  };

  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  static constexpr std::size_t SCAN = 8;  // objects this small are searched; larger ones indexed

  static std::size_t Lookup(Frame& f, const std::string& name) {
    if (f.members.size() <= SCAN) {
      for (std::size_t i = 0; i < f.members.size(); ++i) {
        if (f.members[i].first == name) return i;
      }
      return NONE;
    }
    if (f.index.empty()) {
      for (std::size_t i = 0; i < f.members.size(); ++i) f.index.emplace(f.members[i].first, i);
    }
    auto it = f.index.find(name);
    return it == f.index.end() ? NONE : it->second;
  }

  bool Put(ordered value) {
    if (frames_.empty()) {
      root_ = std::move(value);
    } else if (Frame& top = frames_.back(); top.object) {
      top.members[top.slot].second = std::move(value);  // a repeated name keeps the last value
    } else {
      top.array.push_back(std::move(value));
    }
    return true;
  }

  bool Open(bool object) {
    if (frames_.size() >= static_cast<std::size_t>(JsonDocument::MAX_DEPTH)) {
      error_ = "arrays and objects nested deeper than " + std::to_string(JsonDocument::MAX_DEPTH) + " levels";
      return false;
    }
    Frame& f = frames_.emplace_back();
    f.object = object;
    if (!object) f.array = ordered::array();
    return true;
  }

  bool Close() {
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    if (!f.object) return Put(std::move(f.array));
    ordered obj = ordered::object();
    auto& members = obj.get_ref<ordered::object_t&>();
    members.reserve(f.members.size());
    // Straight into the underlying list: the names are known to be unique.
    for (auto& [name, value] : f.members) members.emplace_back(std::move(name), std::move(value));
    return Put(std::move(obj));
  }

  std::string PathTo(const std::string& key) const {
    std::string path = "$";
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.object) {
        path += '.';
        path += f.members[f.slot].first;
      } else {
        path += '[' + std::to_string(f.array.size()) + ']';
      }
    }
    return path + "." + key;
  }

  ordered& root_;
  std::vector<std::string>& duplicates_;
  std::string& error_;
  std::vector<Frame> frames_;
};
}  // namespace

bool JsonView::IsNull() const { return node_ && J(node_).is_null(); }
bool JsonView::IsBool() const { return node_ && J(node_).is_boolean(); }
bool JsonView::IsNumber() const { return node_ && J(node_).is_number(); }
bool JsonView::IsInteger() const {
  if (!node_) return false;
  const ordered& j = J(node_);
  if (j.is_number_integer()) return true;
  if (j.is_number_float()) {
    const double d = j.get<double>();
    return std::isfinite(d) && std::trunc(d) == d;
  }
  return false;
}
bool JsonView::IsString() const { return node_ && J(node_).is_string(); }
bool JsonView::IsArray() const { return node_ && J(node_).is_array(); }
bool JsonView::IsObject() const { return node_ && J(node_).is_object(); }

bool JsonView::AsBool() const { return IsBool() && J(node_).get<bool>(); }
double JsonView::AsDouble() const { return IsNumber() ? J(node_).get<double>() : 0.0; }
int64_t JsonView::AsInt() const {
  if (!IsNumber()) return 0;
  if (auto exact = ToInt64()) return *exact;
  const ordered& j = J(node_);
  if (j.is_number_unsigned()) return std::numeric_limits<int64_t>::max();
  const double d = j.get<double>();
  if (std::isnan(d)) return 0;
  if (d >= TWO_TO_63) return std::numeric_limits<int64_t>::max();
  if (d < -TWO_TO_63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);  // a fraction in range: truncated toward zero
}
std::optional<int64_t> JsonView::ToInt64() const {
  if (!node_) return std::nullopt;
  const ordered& j = J(node_);
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // [-2^63, 2^63) holds exactly the doubles that convert without overflow.
    if (!(d >= -TWO_TO_63 && d < TWO_TO_63) || std::trunc(d) != d) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}
std::string JsonView::AsString() const { return IsString() ? J(node_).get<std::string>() : std::string{}; }

std::size_t JsonView::Size() const {
  if (!node_) return 0;
  const ordered& j = J(node_);
  return (j.is_array() || j.is_object()) ? j.size() : 0;
}

JsonView JsonView::At(std::size_t index) const {
  if (!IsArray() || index >= J(node_).size()) return {};
  return JsonView(&J(node_)[index]);
}

JsonView JsonView::Find(std::string_view key) const {
  if (!IsObject()) return {};
  const ordered& j = J(node_);
  auto it = j.find(std::string(key));
  return it == j.end() ? JsonView{} : JsonView(&*it);
}

std::vector<std::string> JsonView::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  for (auto it = J(node_).begin(); it != J(node_).end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string JsonView::KindName() const {
  if (!node_) return "nothing";
  const ordered& j = J(node_);
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

std::string JsonView::Dump() const { return node_ ? J(node_).dump() : std::string{}; }

struct JsonDocument::Impl {
  ordered root;
  std::vector<std::string> duplicates;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
  impl_->root = nullptr;
  impl_->duplicates.clear();
  error.clear();
  bool ok = false;
  try {
    ordered root;
    {
      GuardedBuilder builder(root, impl_->duplicates, error);
      ok = JsonFastReader(text, builder).Read();
    }
    if (!ok) {
      // Text the quick reader leaves alone, and every fault, go through the full parser.
      root = nullptr;
      impl_->duplicates.clear();
      error.clear();
      GuardedBuilder builder(root, impl_->duplicates, error);
      ok = ordered::sax_parse(text.begin(), text.end(), &builder);
    }
    if (ok) impl_->root = std::move(root);
  } catch (const std::exception& e) {
    // The builder answers every fault it sees; this is the allocator giving up.
    error = std::string("cannot parse: ") + e.what();
    ok = false;
  }
  if (!ok) {
    impl_->duplicates.clear();
    if (error.empty()) error = "not valid JSON";
  }
  return ok;
}

JsonView JsonDocument::Root() const { return JsonView(&impl_->root); }

const std::vector<std::string>& JsonDocument::DuplicateKeys() const { return impl_->duplicates; }

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  out = ss.str();
  return true;
}
