#pragma once
// Assets that hold node trees: a Template (one root, copied with Instantiate) and a
// SceneAsset (the roots a scene starts with). Their nodes live outside any scene and
// never get hooks; only copies do.
//
// A node in JSON:
//   { "name": "Coin", "layer": "Default", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "$type": "PooledObject" } ],
//     "children": [ ... ] }
// Every member is optional; a template's root is named after the template by default.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/data/Asset.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"

class TreeAsset : public Asset {
 public:
  // Builds nodes and components from `json` without their field values (phase one,
  // so that references between trees can be resolved in phase two).
  virtual bool BuildTree(JsonView json, LoadContext& ctx) = 0;
  // Reads the components' fields (phase two).
  bool ReadComponentFields(LoadContext& ctx);

 protected:
  std::unique_ptr<Node> ReadNode(JsonView json, LoadContext& ctx, const std::string& defaultName);
  Node* treeRoot_ = nullptr;  // paths in references are relative to this node

 private:
  struct PendingFields {
    Component* component;
    JsonView json;
    std::string jsonPath;
  };
  std::vector<PendingFields> pending_;
};

class Template final : public TreeAsset {
 public:
  Template() = default;
  // A template made in code around an existing detached tree.
  static std::unique_ptr<Template> FromTree(std::unique_ptr<Node> root, std::string name);

  Node* Root() const { return root_.get(); }
  bool BuildTree(JsonView json, LoadContext& ctx) override;

 private:
  std::unique_ptr<Node> root_;
};

class SceneAsset final : public TreeAsset {
 public:
  SceneAsset();
  // The scene's roots, in order (children of a detached holder node).
  const std::vector<std::unique_ptr<Node>>& Roots() const { return holder_->Children(); }
  bool BuildTree(JsonView json, LoadContext& ctx) override;

 private:
  std::unique_ptr<Node> holder_;
};
