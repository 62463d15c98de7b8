/*
 * Stores formatted log lines and hands the log back to the earlier sink when destroyed, so nested
 * captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() { previous_ = Log::SetSink(this); }

LogCapture::~LogCapture() { Log::SetSink(previous_); }

void LogCapture::Write(LogLevel level, std::string_view text, const Object*) {
  std::string line(1, '[');
  line += Log::LevelName(level);
  line += "] ";
  line += text;
  lines_.push_back(std::move(line));
}

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

// Compares whole lines, so the level prefix must be included.
std::size_t LogCapture::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}
