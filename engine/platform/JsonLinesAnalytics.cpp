#include "engine/platform/JsonLinesAnalytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"

using ordered_json = nlohmann::ordered_json;

namespace {
// Names come from designer data; bad UTF-8 in one must not cost the whole line.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::START: return "start";
    case ProgressionStatus::COMPLETE: return "complete";
    case ProgressionStatus::FAIL: return "fail";
  }
  return "?";
}

JsonLinesAnalytics::JsonLinesAnalytics(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {
  ordered_json line = {{"event", "session"}, {"frame", Time::frameCount}};
  if (std::string why = storage_.WriteRefusal(); !why.empty()) {
    Log::Info("Analytics: events are not written: {}", why);
    return;
  }
  Append(Dump(line));
  Log::Info("Analytics: writing events to {}", storage_.FullPath(fileName_));
}

void JsonLinesAnalytics::SetBuild(std::string_view build) {
  build_ = std::string(build);
  Log::Info("Analytics: build {}", build_);
  Append(Dump({{"event", "build"}, {"build", build_}, {"frame", Time::frameCount}}));
}

void JsonLinesAnalytics::SendDesign(std::string_view name, std::optional<float> value) {
  ordered_json line = {{"event", "design"}, {"name", std::string(name)}};
  std::string text = "Analytics: design " + std::string(name);
  if (value) {
    // JSON has no NaN or infinity; such a value is reported as null rather than breaking the line.
    line["value"] = std::isfinite(*value) ? ordered_json(*value) : ordered_json(nullptr);
    text += " = " + ordered_json(*value).dump();
  }
  line["build"] = build_;
  line["frame"] = Time::frameCount;
  Log::Info(text);
  Append(Dump(line));
}

void JsonLinesAnalytics::SendProgression(ProgressionStatus status, std::string_view name,
                                         std::optional<int32_t> score) {
  ordered_json line = {{"event", "progression"}, {"status", ProgressionStatusName(status)}, {"name", std::string(name)}};
  std::string text = std::string("Analytics: progression ") + ProgressionStatusName(status) + " " + std::string(name);
  if (score) {
    line["score"] = *score;
    text += " score " + std::to_string(*score);
  }
  line["build"] = build_;
  line["frame"] = Time::frameCount;
  Log::Info(text);
  Append(Dump(line));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  if (!storage_.WriteRefusal().empty()) return;
  IoResult r = storage_.AppendText(fileName_, line + "\n");
  if (r.Ok()) {
    if (failing_) Log::Info("Analytics: writing events again");
    failing_ = false;
    return;
  }
  if (!failing_) Log::Error("Analytics: cannot write events, dropping them: {}", r.error);
  failing_ = true;
}
