/*
 * Turns a folder of JSON files, or texts already in memory, into assets found by path. LoadAll
 * gathers and reads the files, then hands them to LoadTexts, which works in passes over the whole
 * set: create, build trees, read fields, validate, finish. Each pass ends for all assets before
 * the next begins, so files can refer to one another in any order. Faults collect in errors_
 * instead of stopping at the first, so one run can report many.
 */
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/FieldTraits.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace fs = std::filesystem;

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() = default;

bool AssetDatabase::LoadAll(const std::string& root) {
  root_ = root;
  errors_.clear();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    errors_.push_back(root + ": not a folder of designer data");
    return false;
  }
  std::vector<fs::path> files;
  // A failed step of the walk sets ec, which ends the loop and is reported below; a partial file
  // list is never loaded.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) {
    errors_.push_back(root + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified; sorting makes the load order and the order of errors
  // repeatable.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : files) {
    std::string text, error;
    // The walk gives root/<path>, so the asset path is read off the text, without asking the
    // file system to resolve every folder on the way.
    std::string rel = f.lexically_relative(root).replace_extension().generic_string();
    if (!ReadTextFile(f.string(), text, error)) {
      errors_.push_back(rel + ".json: " + error);
      // Skips only this file, so the others still load and show their own faults.
      continue;
    }
    texts.emplace_back(std::move(rel), std::move(text));
  }
  // LoadTexts clears errors_, so the read errors are set aside here and put back in front
  // afterwards. They also count against the result, even when each text that could be read loads
  // well.
  std::vector<std::string> readErrors = std::move(errors_);
  bool ok = LoadTexts(texts);
  errors_.insert(errors_.begin(), readErrors.begin(), readErrors.end());
  return ok && readErrors.empty();
}

bool AssetDatabase::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files) {
  errors_.clear();
  struct Loading {
    std::string path;
    // Kept beyond the first pass because trees and fields are read from the same document later.
    JsonDocument doc;
    Asset* asset = nullptr;
    const TypeInfo* type = nullptr;
  };
  std::vector<Loading> loading;
  loading.reserve(files.size());

  // 1. Parse every file and create its asset, so that references can find it by path.
  for (const auto& [path, text] : files) {
    Loading l;
    l.path = path;
    const std::string file = path + ".json";
    std::string error;
    if (!l.doc.Parse(text, error)) {
      errors_.push_back(file + ": " + error);
      continue;
    }
    // Duplicates are reported without skipping the file, so its remaining faults still come out in
    // this run.
    for (const std::string& duplicate : l.doc.DuplicateKeys()) {
      errors_.push_back(file + ": " + duplicate + ": this member appears more than once in its object");
    }
    JsonView root = l.doc.Root();
    LoadContext ctx(file, errors_, this);
    if (!root.IsObject()) {
      ctx.Error("expected an object with a \"$type\", got " + root.KindName());
      continue;
    }
    JsonView type = root.Find("$type");
    ctx.Push("$type");
    if (!type.IsString()) {
      ctx.Error("expected the name of an asset type, got " + type.KindName());
      continue;
    }
    l.type = TypeRegistry::FindByName(type.StringView());
    // An unknown name, a type of another kind and a type without a factory all end in the same
    // error.
    if (!l.type || l.type->kind != TypeKind::ASSET || !l.type->createAsset) {
      ctx.Error("expected the name of an asset type, no asset type \"" + type.AsString() + "\"");
      continue;
    }
    auto asset = l.type->createAsset();
    auto slash = path.rfind('/');
    // The name is the part after the last slash: "weapons/Blower" gives "Blower", and a path
    // without a slash is used whole.
    asset->SetIdentity(slash == std::string::npos ? path : path.substr(slash + 1), path);
    // Taken before ownership moves to assets_; the later passes work through this plain pointer.
    l.asset = asset.get();
    assets_[path] = std::move(asset);
    loading.push_back(std::move(l));
  }

  // 2. Build node trees, so that fields can point into any tree.
  for (auto& l : loading) {
    // The cast gives null for assets that are not trees, which have nothing to build and wait for
    // the field pass.
    if (auto* tree = dynamic_cast<TreeAsset*>(l.asset)) {
      LoadContext ctx(l.path + ".json", errors_, this);
      tree->BuildTree(l.doc.Root(), ctx);
    }
  }

  // 3. Read fields.
  for (auto& l : loading) {
    LoadContext ctx(l.path + ".json", errors_, this);
    if (auto* tree = dynamic_cast<TreeAsset*>(l.asset)) {
      tree->ReadComponentFields(ctx);
      const JsonView root = l.doc.Root();
      for (std::size_t m = 0; m < root.Size(); ++m) {
        const std::string_view key = root.KeyAt(m);
        // Only these three members may stand at the top of a tree file. Others are reported, so a
        // misspelled name fails the load instead of being ignored.
        if (key == "$type" || key == "root" || key == "roots") continue;
        LoadContext::Scope s(ctx, key);
        ctx.Error("unknown field of " + l.type->name);
      }
    } else {
      ReadFields(static_cast<void*>(l.asset), l.type->fields, l.type->name, l.doc.Root(), ctx, {"$type"});
    }
  }

  // 4. Rules that span fields or assets, now that every field is read.
  for (auto& l : loading) {
    LoadContext ctx(l.path + ".json", errors_, this);
    l.asset->Validate(ctx);
  }

  for (auto& l : loading) l.asset->OnLoaded();
  // One fault from any pass or file makes the whole load answer false.
  return errors_.empty();
}

// Takes the path without extension and answers null when nothing is stored under it. The database
// keeps ownership.
const Asset* AssetDatabase::Find(std::string_view path) const {
  auto it = assets_.find(path);
  return it == assets_.end() ? nullptr : it->second.get();
}

// Registers an asset made in code, replacing one already under that path. Identity must be set
// before path is moved into the map key. Validate and OnLoaded are not run here.
void AssetDatabase::Add(std::string path, std::unique_ptr<Asset> asset) {
  auto slash = path.rfind('/');
  asset->SetIdentity(slash == std::string::npos ? path : path.substr(slash + 1), path);
  assets_[std::move(path)] = std::move(asset);
}
