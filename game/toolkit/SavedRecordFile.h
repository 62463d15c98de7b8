#pragma once
// Keeps the file of one saved record so that no progress is ever lost to a damaged file or
// a failed write:
//  - writes replace the file atomically (Storage::WriteText) and the version they replace
//    becomes "<file>.bak"; a write of the text the file already holds is skipped;
//  - a failed write is logged, the file on disk stays as it was, the next write tries again;
//    a write whose folder could not be synced afterwards is in place, its durability in doubt;
//  - a file that does not parse, or holds none of the record's members, is moved aside to
//    "<file>.damaged" (then "-2", "-3"...), and the backup is loaded when it parses (a
//    backup that does not parse is moved aside in turn); a missing file with a good backup
//    loads the backup too (a crash between the two renames of a write);
//  - a file or a backup that exists but cannot be read is left alone, and nothing is
//    written for the rest of the session, so it is never replaced; so too when the storage
//    refuses writes (another instance owns the folder).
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
    FRESH_UNSAVED  // something exists that cannot be read: start fresh, writes are refused
  };
  // Fills the caller's record from text; false with the reason when it does not parse.
  using Parser = std::function<bool(std::string_view text, std::string& error)>;

  LoadOutcome Load(Storage& storage, const std::string& path, const Parser& parse);
  // False (logged) when the text could not be written; the file on disk is then unchanged.
  bool Save(Storage& storage, const std::string& path, std::string_view text);

  bool WritesRefused() const { return !refusal_.empty(); }
  static std::string BackupPath(const std::string& path) { return path + ".bak"; }

 private:
  LoadOutcome LoadBackup(Storage& storage, const std::string& path, const Parser& parse);
  bool MoveAside(Storage& storage, const std::string& path);
  void Refuse(std::string why, const std::string& consequence);

  std::optional<std::string> onDisk_;  // the text the file holds, as far as we know
  // Kept from one save to the next: saves come with kills and coins.
  std::string backupOf_, backup_;  // the backup's path, for the last path saved
  std::string refusal_;                // why writes are refused; empty when they are not
  bool refusalTold_ = false;           // a refused save was reported once
};
