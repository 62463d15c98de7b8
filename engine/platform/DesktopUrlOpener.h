#pragma once
// Opens links through SDL. Only web links (http, https) and the phone stores' own
// schemes pass; anything else, or a link with spaces or control characters, is refused
// with an error, so designer or remote data cannot make the system open a local file
// or run a handler it did not mean to. With `dryRun` (headless runs) nothing is opened.
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"

class DesktopUrlOpener final : public UrlOpener {
 public:
  explicit DesktopUrlOpener(bool dryRun) : dryRun_(dryRun) {}
  bool OpenUrl(std::string_view url) override;

  static bool IsAllowedUrl(std::string_view url, std::string& why);

 private:
  bool dryRun_;
};
