#pragma once
// The analytics service on a desktop: one JSON object per line appended to a journal in
// the data folder ("analytics.jsonl"), and a log line per event. Each line has "event"
// ("session", "build", "design" or "progression"), "frame", and the event's own members:
//   {"event":"design","name":"RV:MultiplyCoins","value":80.0,"build":"0.1","frame":412}
//   {"event":"progression","status":"complete","name":"level_6","score":120,"build":"0.1","frame":900}
// A failed append is logged once until appending works again; the events are dropped.
#include <string>

#include "engine/platform/Analytics.h"

class Storage;

class JsonLinesAnalytics final : public Analytics {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  // `storage` must outlive the service. Writes a "session" line at once.
  explicit JsonLinesAnalytics(Storage& storage, std::string fileName = FILE_NAME);

  void SetBuild(std::string_view build) override;
  const std::string& Build() const { return build_; }

 protected:
  void SendDesign(std::string_view name, std::optional<float> value) override;
  void SendProgression(ProgressionStatus status, std::string_view name, std::optional<int32_t> score) override;

 private:
  // Ends line_ with the build and the frame, logs text_ and appends the line.
  void EndLine();
  // Appends `line` and a line break to the journal; the line keeps the break.
  void Append(std::string& line);

  Storage& storage_;
  std::string fileName_;
  std::string build_;
  bool failing_ = false;
  std::string line_, text_;  // kept between events, so that spelling one allocates nothing
};
