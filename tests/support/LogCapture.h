#pragma once
// Installs itself as the log sink while alive and keeps every line as "[level] text".
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture final : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view text, const Object* context) override;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  std::size_t Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogSink* previous_ = nullptr;
};
