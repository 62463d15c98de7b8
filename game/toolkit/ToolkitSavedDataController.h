#pragma once
// The toolkit's saved-data controller: keeps one record of type T in memory and writes it
// whole to `dataPath` (relative to the application data folder) after every SaveData. The
// first read of SavedData() loads the file; a missing or unusable file gives the initial
// record, written at once (see SavedRecordFile for what happens to a damaged file).
// Saves asked for during a frame are written once, at the frame's end: a frame of many
// changes (a fever's kills, each counted by missions and the bank) costs one write, and a
// crash loses at most the frame it happens in. With deferBuildSaves on (the game's runner
// turns it on before it builds its scene), saves asked for while the scene is being built
// (the controller awoken, not yet started) wait for the end of the first frame, so a first
// launch writes its fresh record and everything the build set up once. Otherwise, outside a
// frame SaveData writes at once; so does going to the background, and the controller's end.
// T is default-constructible and declares Serialize (see SavedRecordWriter.h). Main thread.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/platform/Platform.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "game/toolkit/SavedRecordFile.h"

namespace Toolkit {

template <class T>
class SavedDataController : public Behaviour {
 public:
  // Fired before every write.
  Event<> onStoredPlayerDataUpdated;
  std::string dataPath;
  std::optional<T> savedData;
  static inline bool deferBuildSaves = false;

  // Every change goes through here, followed by SaveData().
  T& SavedData() {
    if (!savedData) LoadData();
    return *savedData;
  }
  void SetSavedData(T record) { savedData = std::move(record); }

  // Loads the file into savedData; on failure makes the initial record and writes it.
  T& LoadData() {
    std::optional<T> read;
    auto outcome = file_.Load(Platform::GetStorage(), dataPath, [&read](std::string_view text, std::string& error) {
      T record{};
      if (!PersitantDataUtils::FromText(text, record, error)) return false;
      read = std::move(record);
      return true;
    });
    if (read) {
      savedData = std::move(read);
      if (outcome == SavedRecordFile::LoadOutcome::FROM_BACKUP) SaveData();
      return *savedData;
    }
    savedData = GetInitialData();
    if (!file_.WritesRefused()) SaveData();
    return *savedData;
  }

  T GetInitialData() {
    T record{};
    FillInitialData(record);
    return record;
  }

  // Writes the whole record, at the end of the frame when a frame is running. A failed
  // write is logged and swallowed: play goes on with the record in memory and the next
  // SaveData tries again.
  void SaveData() {
    if (writeQueued_) return;
    writeQueued_ = true;
    if (building_ && deferBuildSaves && !FrameLoop::InFrame()) return;  // Start queues it
    FrameLoop::AtEndOfFrame([self = Ref<SavedDataController>(this)] {
      if (self) self->WriteQueued();
    });
  }

  void Awake() override { building_ = true; }
  void Start() override {
    building_ = false;
    if (!writeQueued_) return;
    writeQueued_ = false;
    SaveData();
  }

  void OnApplicationPause(bool paused) override {
    if (paused) WriteQueued();  // the system may end a background app without warning
  }
  void OnDestroy() override { WriteQueued(); }

  void ResetData() {
    savedData = GetInitialData();
    SaveData();
  }

  // False once the file could not be read: this session never writes over it.
  bool CanSave() const { return !file_.WritesRefused(); }

 protected:
  // Completes a freshly constructed record.
  virtual void FillInitialData(T& /*record*/) {}

 private:
  void WriteQueued() {
    if (!writeQueued_) return;
    writeQueued_ = false;
    onStoredPlayerDataUpdated.Invoke();
    T& record = SavedData();
    PersitantDataUtils::ToText(record, text_);
    file_.Save(Platform::GetStorage(), dataPath, text_);
  }

  SavedRecordFile file_;
  std::string text_;  // the record's text, its buffer kept from one write to the next
  bool writeQueued_ = false;
  bool building_ = false;  // awoken, not yet started
};

}  // namespace Toolkit
