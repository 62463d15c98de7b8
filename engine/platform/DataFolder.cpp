/*
 * Picks the data folder, creates it if needed and publishes its path; on failure the published
 * path stays as it was.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Application.h"

namespace fs = std::filesystem;

namespace DataFolder {

std::string DefaultPath() {
  // An empty organisation keeps the folder one level deep, named after the game alone.
  char* path = SDL_GetPrefPath("", "Gale");
  if (!path) return {};
  std::string out(path);
  // SDL allocated the string, so it is freed with SDL_free, after the copy.
  SDL_free(path);
  return out;
}

bool Use(const std::string& dir, std::string& error) {
  std::string path = dir.empty() ? DefaultPath() : dir;
  if (path.empty()) {
    error = std::string("no per-user data folder is available: ") + SDL_GetError();
    return false;
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    error = "cannot create the data folder " + path + ": " + ec.message();
    return false;
  }
  if (!fs::is_directory(path, ec)) {
    error = "the data folder " + path + " is not a folder";
    return false;
  }
  // Stored without trailing slashes, except for the root itself, so that a "/" and a file name can
  // be appended.
  Application::persistentDataPath = path;
  return true;
}

}  // namespace DataFolder
