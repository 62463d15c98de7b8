#pragma once
// Whole-file text storage inside the application's data folder. Paths are relative to
// the folder ("save.json", "logs/run.txt"); absolute paths and ".." are refused, so data
// from outside cannot steer a write elsewhere. Main thread; every call is synchronous.
#include <string>
#include <string_view>

enum class IoStatus { OK, NOT_FOUND, FAILED };

struct IoResult {
  IoStatus status = IoStatus::OK;
  std::string error;  // names the file and the step that failed; empty when OK

  bool Ok() const { return status == IoStatus::OK; }
  static IoResult Success() { return {}; }
  static IoResult NotFound(std::string why) { return {IoStatus::NOT_FOUND, std::move(why)}; }
  static IoResult Failed(std::string why) { return {IoStatus::FAILED, std::move(why)}; }
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The absolute path a relative path stands for.
  virtual std::string FullPath(std::string_view relativePath) const = 0;
  virtual bool Exists(std::string_view relativePath) const = 0;
  // NOT_FOUND when there is no such file; FAILED when it exists but cannot be read.
  virtual IoResult ReadText(std::string_view relativePath, std::string& out) = 0;
  // Replaces the file atomically: afterwards it holds either the old text or the new,
  // never a mix, even if the process dies midway. On failure the old file is intact.
  virtual IoResult WriteText(std::string_view relativePath, std::string_view text) = 0;
  // Adds to the end of the file, creating it when missing (logs and event journals).
  virtual IoResult AppendText(std::string_view relativePath, std::string_view text) = 0;
  // OK when the file is gone afterwards, also when it never existed.
  virtual IoResult Remove(std::string_view relativePath) = 0;
  // Renames within the folder, replacing `to`.
  virtual IoResult Move(std::string_view from, std::string_view to) = 0;
};
