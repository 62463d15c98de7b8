#pragma once
// Records the links asked for, for tests; answers `result`.
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

class ScriptedUrlOpener final : public UrlOpener {
 public:
  bool result = true;
  bool OpenUrl(std::string_view url) override {
    opened_.emplace_back(url);
    return result;
  }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};
