#include "game/toolkit/SavedRecordFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

SavedRecordFile::LoadOutcome SavedRecordFile::Load(Storage& storage, const std::string& path, const Parser& parse) {
  Log::Info("Loading " + storage.FullPath(path));
  onDisk_.reset();
  backupText_.reset();
  std::string text;
  IoResult read = storage.ReadText(path, text);
  if (read.status == IoStatus::FAILED) {
    refusal_ = "the saved file " + storage.FullPath(path) + " cannot be read (" + read.error + ")";
    Log::Error(refusal_ + "; it is kept as it is and this session plays on a fresh record without saving");
    return LoadOutcome::FRESH_UNSAVED;
  }
  if (read.status == IoStatus::NOT_FOUND) {
    if (storage.Exists(BackupPath(path)) && TryBackup(storage, path, parse)) return LoadOutcome::FROM_BACKUP;
    return LoadOutcome::FRESH;
  }
  std::string error;
  if (parse(text, error)) {
    onDisk_ = std::move(text);
    return LoadOutcome::LOADED;
  }
  Log::Error(storage.FullPath(path) + ": " + error);
  if (!MoveAside(storage, path)) return LoadOutcome::FRESH_UNSAVED;
  if (TryBackup(storage, path, parse)) return LoadOutcome::FROM_BACKUP;
  return LoadOutcome::FRESH;
}

bool SavedRecordFile::TryBackup(Storage& storage, const std::string& path, const Parser& parse) {
  std::string backup = BackupPath(path);
  std::string text;
  IoResult read = storage.ReadText(backup, text);
  if (read.status == IoStatus::NOT_FOUND) return false;
  if (!read.Ok()) {
    Log::Error("the backup cannot be read either: " + read.error);
    return false;
  }
  std::string error;
  if (!parse(text, error)) {
    Log::Error(storage.FullPath(backup) + ": " + error);
    return false;
  }
  backupText_ = std::move(text);
  Log::Warning("Loaded the backup " + storage.FullPath(backup));
  return true;
}

bool SavedRecordFile::MoveAside(Storage& storage, const std::string& path) {
  std::string aside = path + ".damaged";
  for (int n = 2; storage.Exists(aside); ++n) aside = path + ".damaged-" + std::to_string(n);
  IoResult moved = storage.Move(path, aside);
  if (!moved.Ok()) {
    refusal_ = "the damaged saved file could not be moved aside (" + moved.error + ")";
    Log::Error(refusal_ + "; it is kept as it is and this session plays without saving");
    return false;
  }
  Log::Warning("The damaged saved file was moved to " + storage.FullPath(aside));
  return true;
}

bool SavedRecordFile::Save(Storage& storage, const std::string& path, std::string_view text) {
  if (WritesRefused()) {
    Log::Warning("Not saved: " + refusal_);
    return false;
  }
  // The backup keeps the last good version that differs from the one being written.
  if (onDisk_ && *onDisk_ != text && backupText_ != onDisk_) {
    IoResult backedUp = storage.WriteText(BackupPath(path), *onDisk_);
    if (backedUp.Ok()) {
      backupText_ = onDisk_;
    } else {
      Log::Warning("The saved file's backup could not be written: " + backedUp.error);
    }
  }
  IoResult written = storage.WriteText(path, text);
  if (!written.Ok()) {
    Log::Error("Cannot save " + storage.FullPath(path) + ": " + written.error +
               "; play goes on and the next save tries again");
    return false;
  }
  onDisk_ = std::string(text);
  return true;
}
