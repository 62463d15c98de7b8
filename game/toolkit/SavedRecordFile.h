#pragma once
// Keeps the file of one saved record so that no progress is ever lost to a damaged file or
// a failed write:
//  - writes replace the file atomically (Storage::WriteText); before a write that changes it,
//    the previous good text is copied to "<file>.bak";
//  - a failed write is logged, the file on disk stays as it was, the next write tries again;
//  - a file that does not parse is moved aside to "<file>.damaged" (then "-2", "-3"...), and
//    the backup is loaded when it parses; a missing file with a good backup loads the backup
//    too (a move-aside that was not followed by a write);
//  - a file that exists but cannot be read is left alone, and nothing is written for the
//    rest of the session, so it is never replaced by a fresh record.
// Main thread; every call is synchronous.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Storage;

class SavedRecordFile {
 public:
  enum class LoadOutcome {
    LOADED,        // the file parsed
    FROM_BACKUP,   // the file was damaged or missing; the backup parsed (write it at once)
    FRESH,         // nothing usable: start fresh and write
    FRESH_UNSAVED  // the file exists but cannot be read: start fresh, writes are refused
  };
  // Fills the caller's record from text; false with the reason when it does not parse.
  using Parser = std::function<bool(std::string_view text, std::string& error)>;

  LoadOutcome Load(Storage& storage, const std::string& path, const Parser& parse);
  // False (logged) when the text could not be written; the file on disk is then unchanged.
  bool Save(Storage& storage, const std::string& path, std::string_view text);

  bool WritesRefused() const { return !refusal_.empty(); }
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }

 private:
  bool TryBackup(Storage& storage, const std::string& path, const Parser& parse);
  bool MoveAside(Storage& storage, const std::string& path);

  std::optional<std::string> onDisk_;      // the text the file holds, as far as we know
  std::optional<std::string> backupText_;  // the text the backup holds, when known
  std::string refusal_;                    // why writes are refused; empty when they are not
};
