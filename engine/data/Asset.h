#pragma once
// Base of definition assets: designer data loaded once from assets/<kind>/<Name>.json.
// An asset lives as long as its database; plain `const T*` pointers to assets are safe.
#include <string>

class LoadContext;

class Asset {
 public:
  virtual ~Asset() = default;
  // The file stem ("Blower"); identifiers such as a weapon's id are this name.
  const std::string& Name() const { return name_; }
  // Path under the assets root without extension ("weapons/Blower").
  const std::string& AssetPath() const { return path_; }
  // Runs once every asset of the database has its fields, before OnLoaded: checks rules
  // across fields or assets and reports faults through ctx, which fails the load.
  virtual void Validate(LoadContext& /*ctx*/) {}
  // Runs once every asset is loaded and valid; prepares derived state.
  virtual void OnLoaded() {}
  // For assets made in code (tests, tools); loaded assets get these from their file.
  void SetIdentity(std::string name, std::string path) {
    name_ = std::move(name);
    path_ = std::move(path);
  }

 private:
  friend class AssetDatabase;
  std::string name_;
  std::string path_;
};
