/*
 * Sends log text to the current engine's book, or to stderr when there is no engine.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace pd {

void LogBook::Write(LogLevel level, std::string_view text) {
  // At 2000 lines the oldest 1000 go in one step, so the costly shift to the front is rare.
  if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
  lines_.push_back({level, std::string(text)});
  if (sink_) sink_(lines_.back());
}

bool LogBook::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

namespace {
void WriteLine(LogLevel level, std::string_view text) {
  if (Engine* e = Engine::CurrentOrNull()) {
    e->log().Write(level, text);
  } else {
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

namespace Log {
void Info(std::string_view text) { WriteLine(LogLevel::Info, text); }
void Warning(std::string_view text) { WriteLine(LogLevel::Warning, text); }
void Error(std::string_view text) { WriteLine(LogLevel::Error, text); }
}  // namespace Log

}  // namespace pd
