/*
 * Finds font files by name in an ordered list of folders and keeps each result under its file
 * name, failures included. The list and the cache are shared by the whole process, and adding a
 * folder drops the failures so that those names are searched for again.
 */
#include "engine/render/fonts.h"

#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/log.h"

namespace engine::Fonts {

namespace {

std::vector<std::string>& Directories() {
  static std::vector<std::string> dirs{
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/TTF",
      "/usr/share/fonts/dejavu",
      "/usr/share/fonts/dejavu-sans-fonts",
      "/usr/local/share/fonts",
  };
  return dirs;
}

// Null entries remember files that were looked for and not found.
std::map<std::string, std::shared_ptr<Font>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  return fonts;
}

}  // namespace

void AddSearchDirectory(const std::string& directory) {
  auto& dirs = Directories();
  // The folder added last is searched first. Faces already loaded stay as they are, even if the
  // new folder holds a file of that name.
  dirs.insert(dirs.begin(), directory);
  // A face that was missing may be here.
  for (auto it = Loaded().begin(); it != Loaded().end();) it = it->second ? std::next(it) : Loaded().erase(it);
}

std::optional<std::string> Find(const std::string& fileName) {
  std::error_code ec;
  for (const auto& dir : Directories()) {
    std::filesystem::path p = std::filesystem::path(dir) / fileName;
    // With an error code, a folder that is absent or unreadable counts as no match instead of
    // throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::shared_ptr<Font> Load(const std::string& fileName) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(fileName); it != loaded.end()) return it->second;
  std::shared_ptr<Font> font;
  if (auto path = Find(fileName)) {
    std::string error;
    font = Font::FromFile(*path, &error);
    if (!font) Log::Error("cannot load the font: " + error);
  } else {
    std::string searched;
    for (const auto& dir : Directories()) searched += (searched.empty() ? "" : ", ") + dir;
    Log::Error("font " + fileName + " not found (searched " + searched +
               "); install the Debian package fonts-dejavu-core. Text is not drawn.");
  }
  // Storing a null as well keeps a missing font from being searched for and logged on every call.
  loaded[fileName] = font;
  return font;
}

}  // namespace engine::Fonts
