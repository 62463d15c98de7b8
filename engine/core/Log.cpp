/*
 * Passes each log line to a single process-wide sink pointer, or to a built-in sink on standard
 * error while that pointer is null. The three level functions differ only in the level they hand
 * on.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace {

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text, const Object*) override {
    thread_local std::string line;  // keeps its capacity: a line logged in play allocates nothing
    line.clear();
    line += '[';
    line += Log::LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    // The line goes out in one call, so another thread's output cannot land between its prefix and
    // its text.
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

StderrSink defaultSink;
LogSink* currentSink = nullptr;

void Emit(LogLevel level, std::string_view text, const Object* context) {
  (currentSink ? currentSink : &defaultSink)->Write(level, text, context);
}

}  // namespace

namespace Log {

void Info(std::string_view text, const Object* context) { Emit(LogLevel::INFO, text, context); }
void Warning(std::string_view text, const Object* context) { Emit(LogLevel::WARNING, text, context); }
void Error(std::string_view text, const Object* context) { Emit(LogLevel::ERROR, text, context); }

LogSink* SetSink(LogSink* sink) {
  LogSink* previous = currentSink;
  currentSink = sink;
  return previous;
}

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  // Reached only by a value outside the three enumerators, such as a cast integer.
  return "info";
}

}  // namespace Log
