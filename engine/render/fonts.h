#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/font.h"

namespace engine {

// The game's faces, found on the machine at run time: DejaVu Sans for body text and
// its bold cut for titles (Debian package fonts-dejavu-core). Folders added here are
// searched before the system's.
namespace Fonts {
inline constexpr const char* kRegularFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

void AddSearchDirectory(const std::string& directory);
std::optional<std::string> Find(const std::string& fileName);
// Loaded once and kept; null (with one clear error line) when the file is nowhere.
std::shared_ptr<Font> Load(const std::string& fileName);
inline std::shared_ptr<Font> Regular() { return Load(kRegularFile); }
inline std::shared_ptr<Font> Bold() { return Load(kBoldFile); }
}  // namespace Fonts

}  // namespace engine
