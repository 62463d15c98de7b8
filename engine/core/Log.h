#pragma once
// Three-level log. Lines go to the installed sink; the default sink writes
// "[info] text", "[warning] text" or "[error] text" to standard error.
#include <string_view>

class Object;

enum class LogLevel { INFO, WARNING, ERROR };

class LogSink {
 public:
  virtual ~LogSink() = default;
  // `context` is the object the line is about, or null; it is never kept.
  virtual void Write(LogLevel level, std::string_view text, const Object* context) = 0;
};

namespace Log {

void Info(std::string_view text, const Object* context = nullptr);
void Warning(std::string_view text, const Object* context = nullptr);
void Error(std::string_view text, const Object* context = nullptr);

// Installs a sink (not owned; it must outlive its installation). Null restores the default.
// Returns the previous sink, or null when it was the default.
LogSink* SetSink(LogSink* sink);

std::string_view LevelName(LogLevel level);

}  // namespace Log
