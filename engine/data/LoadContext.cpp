#include "engine/data/LoadContext.h"

#include "engine/core/Node.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"

void LoadContext::Push(std::string_view key) {
  std::string segment(1, '.');
  segment.append(key);
  path_.push_back(std::move(segment));
}

void LoadContext::PushIndex(std::size_t index) {
  std::string segment(1, '[');
  segment.append(std::to_string(index));
  segment.push_back(']');
  path_.push_back(std::move(segment));
}

std::string LoadContext::PathString() const {
  std::string s = base_.empty() ? "$" : base_;
  for (const auto& p : path_) s += p;
  return s;
}

void LoadContext::Error(std::string_view what) { errors_.push_back(file_ + ": " + PathString() + ": " + std::string(what)); }

Node* LoadContext::ResolveNode(const std::string& path) {
  if (!path.empty() && path[0] == '@') {
    const std::string assetPath = path.substr(1);
    const Asset* a = db_ ? db_->Find(assetPath) : nullptr;
    const auto* t = dynamic_cast<const Template*>(a);
    if (!t || !t->Root()) {
      Error("expected the path of a template after '@', no template \"" + assetPath + "\"");
      return nullptr;
    }
    return t->Root();
  }
  Node* n = treeRoot_ ? treeRoot_->Find(path) : nullptr;
  if (!n) Error("expected a node path inside this tree, no node \"" + path + "\"");
  return n;
}

const Asset* LoadContext::ResolveAsset(const std::string& path, std::string_view expectedType) {
  const Asset* a = db_ ? db_->Find(path) : nullptr;
  if (!a) Error("expected the path of a " + std::string(expectedType) + " asset, no asset \"" + path + "\"");
  return a;
}

std::string LoadContext::AssetsRoot() const { return db_ ? db_->RootDir() : std::string(); }
