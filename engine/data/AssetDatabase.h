#pragma once
// Every definition asset, template and scene under an assets root, keyed by path
// ("weapons/Blower" for <root>/weapons/Blower.json). Each file is one JSON object whose
// "$type" names a registered asset type; the other members are that type's fields.
// Loading is strict and all-or-nothing: any unknown or repeated field, wrong type, number
// out of its field's range or dangling reference makes LoadAll answer false, with one
// message per fault.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"

class AssetDatabase {
 public:
  AssetDatabase();
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  bool LoadAll(const std::string& root);
  // Loads files given as (asset path, JSON text) pairs: what LoadAll does after reading them.
  bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& files);
  const std::vector<std::string>& Errors() const { return errors_; }
  const std::string& RootDir() const { return root_; }

  const Asset* Find(std::string_view path) const;
  template <class T>
  const T* Get(std::string_view path) const {
    return dynamic_cast<const T*>(Find(path));
  }
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> out;
    for (const auto& [path, asset] : assets_) {
      if (auto* t = dynamic_cast<const T*>(asset.get())) out.push_back(t);
    }
    return out;
  }
  // Adds an asset made in code (tests, tools). Replaces one with the same path.
  void Add(std::string path, std::unique_ptr<Asset> asset);
  std::size_t Count() const { return assets_.size(); }

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::vector<std::string> errors_;
};
