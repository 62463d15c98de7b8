#pragma once
// Where a load is (file and JSON path) and what went wrong so far. Every message is
// "<file>: <json path>: <what was expected>".
#include <string>
#include <string_view>
#include <vector>

class Asset;
class AssetDatabase;
class Node;

class LoadContext {
 public:
  LoadContext(std::string file, std::vector<std::string>& errors, const AssetDatabase* db = nullptr)
      : file_(std::move(file)), errors_(errors), db_(db) {}

  void Push(std::string_view key);
  void PushIndex(std::size_t index);
  void Pop() {
    path_.resize(marks_.back());
    marks_.pop_back();
  }
  std::string PathString() const;
  // A recorded path that later pushes continue from (empty: the document root "$").
  void SetBasePath(std::string base) { base_ = std::move(base); }
  const std::string& File() const { return file_; }
  // The folder the designer data was loaded from; empty for data loaded from texts.
  std::string AssetsRoot() const;

  void Error(std::string_view what);
  std::size_t ErrorCount() const { return errors_.size(); }

  // The tree whose node paths ("Body/Hand") references are relative to; null outside templates.
  void SetTreeRoot(Node* root) { treeRoot_ = root; }
  // "Body/Hand" inside the current tree, "@templates/Coin" for a template's root node.
  // Null, with an error recorded, when nothing matches.
  Node* ResolveNode(std::string_view path);
  // An asset by path, or null with an error naming the expected kind.
  const Asset* ResolveAsset(std::string_view path, std::string_view expectedType);

  // Pushes on construction, pops on destruction.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string_view key) : ctx_(ctx) { ctx_.Push(key); }
    Scope(LoadContext& ctx, std::size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
    ~Scope() { ctx_.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };

 private:
  std::string file_;
  std::vector<std::string>& errors_;
  const AssetDatabase* db_;
  Node* treeRoot_ = nullptr;
  std::string path_;                // the pushed segments, ".key" and "[index]", joined
  std::vector<std::size_t> marks_;  // path_'s length before each push
  std::string base_;
};
