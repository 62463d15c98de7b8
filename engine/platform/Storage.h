#pragma once
// Whole-file text storage inside the application's data folder. Paths are relative to
// the folder ("save.json", "logs/run.txt"); absolute paths and ".." are refused, so data
// from outside cannot steer a write elsewhere. Main thread; every call is synchronous.
#include <string>
#include <string_view>

// UNSYNCED: the new file is in place, but the folder could not be synced after the rename,
// so whether it survives a power cut is in doubt. Not a failure: the old text is gone.
enum class IoStatus { OK, NOT_FOUND, FAILED, UNSYNCED };

struct IoResult {
  IoStatus status = IoStatus::OK;
  std::string error;  // names the file and the step that failed; empty when OK

  bool Ok() const { return status == IoStatus::OK; }
  // The write took place (perhaps not durably): the file now holds the new text.
  bool Written() const { return status == IoStatus::OK || status == IoStatus::UNSYNCED; }
  static IoResult Success() { return {}; }
  static IoResult NotFound(std::string why) { return {IoStatus::NOT_FOUND, std::move(why)}; }
  static IoResult Failed(std::string why) { return {IoStatus::FAILED, std::move(why)}; }
  static IoResult Unsynced(std::string why) { return {IoStatus::UNSYNCED, std::move(why)}; }
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The absolute path a relative path stands for.
  virtual std::string FullPath(std::string_view relativePath) const = 0;
  // Whether anything (a file, a folder, a pipe...) is at the path.
  virtual bool Exists(std::string_view relativePath) const = 0;
  // NOT_FOUND when there is no such file; FAILED when it exists but cannot be read, is not
  // a regular file or is implausibly large.
  virtual IoResult ReadText(std::string_view relativePath, std::string& out) = 0;
  // Whether the file can be read and holds exactly `text`.
  virtual bool Holds(std::string_view relativePath, std::string_view text) {
    std::string read;
    return ReadText(relativePath, read).Ok() && read == text;
  }
  // Replaces the file atomically: afterwards it holds either the old text or the new,
  // never a mix, even if the process dies midway. On failure the old file is intact.
  // With `keepPreviousAs`, the file's previous version (when there is one) is renamed to
  // that name just before the new one takes its place: a crash in between leaves no file
  // and the previous version under that name.
  virtual IoResult WriteText(std::string_view relativePath, std::string_view text,
                             std::string_view keepPreviousAs = {}) = 0;
  // Adds whole lines to the end of the file, creating it when missing (logs and event
  // journals): `text` is appended entirely or not at all, and a torn last line left by an
  // earlier crash is cut off first, so lines are never glued together.
  virtual IoResult AppendText(std::string_view relativePath, std::string_view text) = 0;
  // OK when the file is gone afterwards, also when it never existed.
  virtual IoResult Remove(std::string_view relativePath) = 0;
  // Renames within the folder, replacing `to`.
  virtual IoResult Move(std::string_view from, std::string_view to) = 0;
  // Why every change is refused (another instance owns the folder); empty when allowed.
  virtual std::string WriteRefusal() const { return {}; }
};
