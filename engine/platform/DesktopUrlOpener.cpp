/*
 * Hands a link to SDL only after a static check of its length, characters and scheme; a refused
 * link is logged with its reason, and a dry run stops after the check.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"

namespace {
// A refused link is echoed in the log without its control characters, so it cannot forge lines.
std::string Printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and turn
    // into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return out;
}
}  // namespace

bool DesktopUrlOpener::IsAllowedUrl(std::string_view url, std::string& why) {
  static constexpr std::array<std::string_view, 4> schemes{"https://", "http://", "market://", "itms-apps://"};
  if (url.size() > 2048) {
    why = "longer than 2048 characters";
    return false;
  }
  if (std::any_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
      })) {
    why = "holds a space or a control character";
    return false;
  }
  std::string lower(url.substr(0, 16));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view s : schemes) {
    if (lower.starts_with(s) && url.size() > s.size()) return true;
  }
  why = "not a web or store link";
  return false;
}

bool DesktopUrlOpener::OpenUrl(std::string_view url) {
  std::string why;
  if (!IsAllowedUrl(url, why)) {
    Log::Error("URL refused ({}): {}", why, Printable(url));
    return false;
  }
  if (dryRun_) {
    Log::Info("URL: would open {}", url);
    return true;
  }
  Log::Info("URL: opening {}", url);
  // A string_view need not end in NUL, hence the copy.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Error("URL: cannot open: {}", SDL_GetError());
    return false;
  }
  return true;
}
