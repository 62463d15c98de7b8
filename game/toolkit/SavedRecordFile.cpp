/*
 * Loads and saves one text record with a backup, taking care never to overwrite progress that
 * could not be read. Load tries the main file, then the backup, and moves a file that does not
 * parse aside. When a file cannot be read or moved, a refusal is recorded and Save writes nothing
 * for the rest of the session. The text last known to be on disk is remembered, so unchanged saves
 * can skip the write.
 */
#include "game/toolkit/SavedRecordFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

// Keeps the reason in refusal_, which Save repeats in its warning; the consequence is only logged.
void SavedRecordFile::Refuse(std::string why, const std::string& consequence) {
  refusal_ = std::move(why);
  Log::Error(refusal_ + "; " + consequence);
}

SavedRecordFile::LoadOutcome SavedRecordFile::Load(Storage& storage, const std::string& path, const Parser& parse) {
  Log::Info("Loading " + storage.FullPath(path));
  onDisk_.reset();
  // Each load starts from the storage's own refusal, if it has one, and forgets that of an earlier
  // load.
  refusal_ = storage.WriteRefusal();
  refusalTold_ = false;
  std::string text;
  IoResult read = storage.ReadText(path, text);
  // A failed read does not mean a missing file: the progress may still be there, so the backup is
  // not tried and saving stops. A missing file goes on to the backup.
  if (read.status == IoStatus::FAILED) {
    Refuse("the saved file " + storage.FullPath(path) + " cannot be read (" + read.error + ")",
           "it is kept as it is and this session plays on a fresh record without saving");
    return LoadOutcome::FRESH_UNSAVED;
  }
  if (read.Ok()) {
    std::string error;
    if (parse(text, error)) {
      onDisk_ = std::move(text);
      return LoadOutcome::LOADED;
    }
    Log::Error(storage.FullPath(path) + ": " + error);
    // The next save would overwrite the damaged file, so it must be out of the way before play
    // goes on.
    if (!MoveAside(storage, path)) return LoadOutcome::FRESH_UNSAVED;
  }
  return LoadBackup(storage, path, parse);
}

SavedRecordFile::LoadOutcome SavedRecordFile::LoadBackup(Storage& storage, const std::string& path,
                                                         const Parser& parse) {
  const std::string backup = BackupPath(path);
  std::string text;
  IoResult read = storage.ReadText(backup, text);
  if (read.status == IoStatus::NOT_FOUND) return LoadOutcome::FRESH;
  if (!read.Ok()) {
    // The progress may live there: nothing this session writes may replace it.
    Refuse("the saved file's backup " + storage.FullPath(backup) + " cannot be read (" + read.error + ")",
           "it is kept as it is and this session plays on a fresh record without saving");
    return LoadOutcome::FRESH_UNSAVED;
  }
  std::string error;
  if (!parse(text, error)) {
    Log::Error(storage.FullPath(backup) + ": " + error);
    return MoveAside(storage, backup) ? LoadOutcome::FRESH : LoadOutcome::FRESH_UNSAVED;
  }
  Log::Warning("Loaded the backup " + storage.FullPath(backup));
  // onDisk_ stays unset here, so the first save writes the main file anew even if nothing changed.
  return LoadOutcome::FROM_BACKUP;
}

bool SavedRecordFile::MoveAside(Storage& storage, const std::string& path) {
  std::string aside = path + ".damaged";
  // Earlier damaged files are kept: the names tried are ".damaged", then ".damaged-2",
  // ".damaged-3" and so on.
  for (int n = 2; storage.Exists(aside); ++n) aside = path + ".damaged-" + std::to_string(n);
  IoResult moved = storage.Move(path, aside);
  if (!moved.Ok()) {
    Refuse("the damaged file " + storage.FullPath(path) + " could not be moved aside (" + moved.error + ")",
           "it is kept as it is and this session plays without saving");
    return false;
  }
  Log::Warning("The damaged saved file was moved to " + storage.FullPath(aside));
  return true;
}

bool SavedRecordFile::Save(Storage& storage, const std::string& path, std::string_view text) {
  if (WritesRefused()) {
    // The warning is given once per load, however often the game tries to save.
    if (!refusalTold_) Log::Warning("Not saved: " + refusal_);
    refusalTold_ = true;
    return false;
  }
  if (onDisk_ && *onDisk_ == text) {
    // Most saves change nothing; a look at the file is far cheaper than a synced write, and
    // a file removed or changed behind our back is written again.
    if (storage.Holds(path, text)) return true;
  }
  // The backup's name is spelled again only when the path changes, not at every save.
  if (backupOf_ != path) {
    backupOf_ = path;
    backup_ = BackupPath(path);
  }
  IoResult written = storage.WriteText(path, text, backup_);
  // On failure onDisk_ keeps its old text, so a retry with the new text still differs and is
  // written.
  if (!written.Written()) {
    Log::Error("Cannot save " + storage.FullPath(path) + ": " + written.error +
               "; play goes on and the next save tries again");
    return false;
  }
  // An unsynced write still counts as saved; only its surviving a crash is uncertain.
  if (written.status == IoStatus::UNSYNCED) Log::Warning("Saved, but its durability is in doubt: " + written.error);
  if (onDisk_) {
    // Assigning into the existing string reuses its buffer when the text fits.
    onDisk_->assign(text);
  } else {
    onDisk_.emplace(text);
  }
  return true;
}
