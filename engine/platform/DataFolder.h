#pragma once
// The application's data folder: the saved record, settings and journals live here.
#include <string>

namespace DataFolder {

// The per-user folder for the game ("~/.local/share/Gale/" on Linux), from SDL; empty
// when the platform has none.
std::string DefaultPath();

// Makes `dir` (empty: DefaultPath()) the data folder: creates it when missing and sets
// Application::persistentDataPath. False with a reason when it cannot be created or is
// not a folder. `--data-dir DIR` passes DIR here.
bool Use(const std::string& dir, std::string& error);

}  // namespace DataFolder
