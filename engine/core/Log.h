#pragma once
// Three-level log. Lines go to the installed sink; the default sink writes
// "[info] text", "[warning] text" or "[error] text" to standard error.
#include <fmt/format.h>

#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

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

// A line formatted on the stack (longer ones spill to the heap), so that logging in play
// allocates nothing.
template <class... Args>
void Formatted(void (*emit)(std::string_view, const Object*), const Object* context,
               fmt::format_string<Args...> format, Args&&... args) {
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
  emit(std::string_view(line.data(), line.size()), context);
}

// Formatted lines, fmt's syntax checked at compile time:
//   Log::Warning("no layer named \"{}\"", name);
//   Log::Error(this, "direction must be 0, 1 or 2, not {}", direction);  // about `this`
// A plain text with a context stays Log::Warning(text, this).
template <class... Args>
  requires(sizeof...(Args) > 0 && (!std::is_convertible_v<std::decay_t<Args>, const Object*> && ...))
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Info, nullptr, format, std::forward<Args>(args)...);
}
template <class... Args>
  requires(sizeof...(Args) > 0 && (!std::is_convertible_v<std::decay_t<Args>, const Object*> && ...))
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Warning, nullptr, format, std::forward<Args>(args)...);
}
template <class... Args>
  requires(sizeof...(Args) > 0 && (!std::is_convertible_v<std::decay_t<Args>, const Object*> && ...))
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Error, nullptr, format, std::forward<Args>(args)...);
}
template <class... Args>
void Info(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Info, context, format, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Warning, context, format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
  Formatted(&Error, context, format, std::forward<Args>(args)...);
}

// Installs a sink (not owned; it must outlive its installation). Null restores the default.
// Returns the previous sink, or null when it was the default.
LogSink* SetSink(LogSink* sink);

std::string_view LevelName(LogLevel level);

}  // namespace Log
