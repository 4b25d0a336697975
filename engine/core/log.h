#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Diagnostic lines. They go to stderr (never stdout: a headless run keeps stdout for its
// one result line) and may be captured by a sink, which tests use.
namespace Log {
enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the default stderr writer; pass nullptr to restore it.
void SetSink(Sink sink);
// Lines below this level are dropped (default Info).
void SetMinimumLevel(Level level);
}  // namespace Log

}  // namespace engine
