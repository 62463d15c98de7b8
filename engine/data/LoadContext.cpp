/*
 * Keeps the current JSON path as one string and turns references in the data into nodes and
 * assets. Each push remembers the old length, so a pop only cuts the string back. A failed lookup
 * adds a message with that path to the caller's error list and returns null.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/Node.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"

void LoadContext::Push(std::string_view key) {
  // The length is taken before appending: with path_ ".a", pushing "b" marks 2 and gives ".a.b".
  marks_.push_back(path_.size());
  path_ += '.';
  path_ += key;
}

void LoadContext::PushIndex(std::size_t index) {
  marks_.push_back(path_.size());
  path_ += '[';
  path_ += std::to_string(index);
  path_ += ']';
}

std::string LoadContext::PathString() const { return (base_.empty() ? "$" : base_) + path_; }

void LoadContext::Error(std::string_view what) { errors_.push_back(file_ + ": " + PathString() + ": " + std::string(what)); }

Node* LoadContext::ResolveNode(std::string_view path) {
  if (!path.empty() && path[0] == '@') {
    const std::string_view assetPath = path.substr(1);
    const Asset* a = db_ ? db_->Find(assetPath) : nullptr;
    const auto* t = dynamic_cast<const Template*>(a);
    if (!t || !t->Root()) {
      Error("expected the path of a template after '@', no template \"" + std::string(assetPath) + "\"");
      return nullptr;
    }
    return t->Root();
  }
  Node* n = treeRoot_ ? treeRoot_->Find(path) : nullptr;
  if (!n) Error("expected a node path inside this tree, no node \"" + std::string(path) + "\"");
  return n;
}

// expectedType only words the message; the type of the asset found is not compared with it.
const Asset* LoadContext::ResolveAsset(std::string_view path, std::string_view expectedType) {
  const Asset* a = db_ ? db_->Find(path) : nullptr;
  if (!a) Error("expected the path of a " + std::string(expectedType) + " asset, no asset \"" + std::string(path) + "\"");
  return a;
}

std::string LoadContext::AssetsRoot() const { return db_ ? db_->RootDir() : std::string(); }
