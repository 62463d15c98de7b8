#include "tests/support/LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() { previous_ = Log::SetSink(this); }

LogCapture::~LogCapture() { Log::SetSink(previous_); }

void LogCapture::Write(LogLevel level, std::string_view text, const Object*) {
  lines_.push_back("[" + std::string(Log::LevelName(level)) + "] " + std::string(text));
}

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

std::size_t LogCapture::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}
