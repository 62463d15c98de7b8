/*
 * Turns analytics events into JSON lines in a journal, with a readable log line beside each.
 * Session and build lines are rare and go through the JSON library; design and progression events
 * are spelt member by member into line_, while text_ collects the log wording. EndLine closes
 * both, and Append hands the line to storage. The kept buffers are shared by these methods, so one
 * event must be finished before the next begins.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"

using ordered_json = nlohmann::ordered_json;

namespace {
// Names come from designer data; bad UTF-8 in one must not cost the whole line.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

// The lines of play are spelt into a kept buffer, the same as the JSON library writes them:
// plain text and whole numbers directly, anything else (escapes, other UTF-8, fractions)
// through the library.
void AppendString(std::string& out, std::string_view s) {
  // Bytes from 0x80 up are sent to the library too, since only it replaces bad UTF-8.
  const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
  });
  if (!plain) {
    out += Dump(ordered_json(std::string(s)));
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

void AppendMember(std::string& out, std::string_view key) {
  // An empty buffer means this is the first member, so the caller must clear line_ before an event
  // or the opening brace is lost.
  out += out.empty() ? '{' : ',';
  AppendString(out, key);
  out += ':';
}

void AppendNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
  } else if (std::trunc(value) == value && std::fabs(value) < 1e15f && !std::signbit(value)) {
    fmt::format_to(std::back_inserter(out), "{}.0", static_cast<long long>(value));
  } else {
    out += ordered_json(value).dump();
  }
}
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
  // Refused writes are announced once here; later events still reach the log, as Append returns
  // quietly.
  if (std::string why = storage_.WriteRefusal(); !why.empty()) {
    Log::Info("Analytics: events are not written: {}", why);
    return;
  }
  line_ = Dump(line);
  Append(line_);
  Log::Info("Analytics: writing events to {}", storage_.FullPath(fileName_));
}

void JsonLinesAnalytics::SetBuild(std::string_view build) {
  build_ = std::string(build);
  Log::Info("Analytics: build {}", build_);
  line_ = Dump({{"event", "build"}, {"build", build_}, {"frame", Time::frameCount}});
  Append(line_);
}

void JsonLinesAnalytics::SendDesign(std::string_view name, std::optional<float> value) {
  line_.clear();
  text_.assign("Analytics: design ").append(name);
  AppendMember(line_, "event");
  AppendString(line_, "design");
  AppendMember(line_, "name");
  AppendString(line_, name);
  if (value) {
    // JSON has no NaN or infinity; such a value is reported as null rather than breaking the line.
    AppendMember(line_, "value");
    AppendNumber(line_, *value);
    text_ += " = ";
    // The log shows the same spelling as the journal, null included.
    AppendNumber(text_, *value);
  }
  EndLine();
}

void JsonLinesAnalytics::SendProgression(ProgressionStatus status, std::string_view name,
                                         std::optional<int32_t> score) {
  line_.clear();
  text_.assign("Analytics: progression ").append(ProgressionStatusName(status)).append(" ").append(name);
  AppendMember(line_, "event");
  AppendString(line_, "progression");
  AppendMember(line_, "status");
  AppendString(line_, ProgressionStatusName(status));
  AppendMember(line_, "name");
  AppendString(line_, name);
  if (score) {
    AppendMember(line_, "score");
    fmt::format_to(std::back_inserter(line_), "{}", *score);
    fmt::format_to(std::back_inserter(text_), " score {}", *score);
  }
  EndLine();
}

void JsonLinesAnalytics::EndLine() {
  AppendMember(line_, "build");
  AppendString(line_, build_);
  AppendMember(line_, "frame");
  // The doubled brace is an escaped one: frame 412 gives "412}", which closes the object.
  fmt::format_to(std::back_inserter(line_), "{}}}", Time::frameCount);
  Log::Info(text_);
  Append(line_);
}

void JsonLinesAnalytics::Append(std::string& line) {
  if (!storage_.WriteRefusal().empty()) return;
  line += '\n';
  IoResult r = storage_.AppendText(fileName_, line);
  if (r.Ok()) {
    if (failing_) Log::Info("Analytics: writing events again");
    failing_ = false;
    return;
  }
  // failing_ remembers the last outcome, so a run of failed appends logs one error, and the first
  // success afterwards logs the recovery and rearms it.
  if (!failing_) Log::Error("Analytics: cannot write events, dropping them: {}", r.error);
  failing_ = true;
}
