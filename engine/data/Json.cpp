#include "engine/data/Json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using ordered = nlohmann::ordered_json;

namespace {
const ordered& J(const void* p) { return *static_cast<const ordered*>(p); }
}  // namespace

bool JsonView::IsNull() const { return node_ && J(node_).is_null(); }
bool JsonView::IsBool() const { return node_ && J(node_).is_boolean(); }
bool JsonView::IsNumber() const { return node_ && J(node_).is_number(); }
bool JsonView::IsInteger() const {
  if (!node_) return false;
  const ordered& j = J(node_);
  if (j.is_number_integer()) return true;
  if (j.is_number_float()) {
    double d = j.get<double>();
    return d == static_cast<double>(static_cast<int64_t>(d));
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
  const ordered& j = J(node_);
  return j.is_number_float() ? static_cast<int64_t>(j.get<double>()) : j.get<int64_t>();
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
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
  impl_->root = ordered::parse(text.begin(), text.end(), nullptr, false);
  if (impl_->root.is_discarded()) {
    // Parse again with exceptions only to get the position and reason.
    try {
      ordered probe = ordered::parse(text.begin(), text.end());
      (void)probe;
    } catch (const nlohmann::json::parse_error& e) {
      error = e.what();
    }
    if (error.empty()) error = "not valid JSON";
    impl_->root = nullptr;
    return false;
  }
  return true;
}

JsonView JsonDocument::Root() const { return JsonView(&impl_->root); }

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
