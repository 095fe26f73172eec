#pragma once
// The engine log. SDK errors and skipped steps of the game go here; the headless runner prints it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogBook {
 public:
  void Write(LogLevel level, std::string_view text);
  const std::vector<LogLine>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Called for every line as it is written (the runner and the desktop build print).
  void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
  bool Contains(std::string_view fragment) const;

 private:
  static constexpr size_t kKeep = 2000;
  std::vector<LogLine> lines_;
  std::function<void(const LogLine&)> sink_;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace Log

}  // namespace pd
