/*
 * Drops messages below the minimum level and passes the rest to the installed sink, or to stderr
 * when none is set.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::Log {

namespace {
// A function-local static is built on first use, so logging during another file's static
// initialization still finds a constructed sink.
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
Level& MinimumLevel() {
  static Level level = Level::Info;
  return level;
}
const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Write(Level level, std::string_view message) {
  if (level < MinimumLevel()) return;
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  // A string_view need not be null-terminated, so the precision argument bounds the read.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }
void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void SetMinimumLevel(Level level) { MinimumLevel() = level; }

}  // namespace engine::Log
