/*
 * Gathers facts about the machine from uname, small system files, SDL and environment variables.
 * CollectDeviceInfo fills the struct field by field, and each helper turns a failed lookup into an
 * empty string or "unknown", so one missing source doesn't stop the rest. The screen size is known
 * only while SDL's video is running, so collect before closing the window.
 */
#include "engine/platform/device_info.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/storage/file_io.h"

namespace engine {

namespace {

const char* kUnknown = "unknown";

// These are one-line system files; anything longer, or anything that is not a regular
// file (a FIFO someone put there would block an ordinary open), reads as unknown.
constexpr std::size_t kMaxInfoFileBytes = 4096;

std::string FirstLine(const char* path) {
  FileRead read = ReadSmallFile(path, kMaxInfoFileBytes);
  if (read.status != FileRead::Status::Read) return {};
  std::string line = read.bytes.substr(0, read.bytes.find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

std::string OrUnknown(std::string s) { return s.empty() ? kUnknown : s; }

// An unset variable and one set to nothing both come back empty, so callers need a single test.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string ScreenResolution() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return kUnknown;
  int display = 0;
  // Without a current GL window the first display is used; max also turns SDL's negative error
  // index into 0.
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) display = std::max(SDL_GetWindowDisplayIndex(w), 0);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return kUnknown;
  return std::to_string(mode.w) + "x" + std::to_string(mode.h);
}

std::string TimeZone() {
  std::string tz = Env("TZ");
  // POSIX allows a leading colon: ":Europe/Paris" becomes "Europe/Paris".
  if (!tz.empty() && tz[0] == ':') tz.erase(0, 1);
  if (!tz.empty()) return tz;
  if (std::string zone = FirstLine("/etc/timezone"); !zone.empty()) return zone;
  std::error_code ec;
  // The error_code overload keeps a missing or ordinary file from throwing; the local abbreviation
  // is then tried below.
  auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
  // In "/usr/share/zoneinfo/Europe/Paris" the match is at 11, and skipping its 9 characters leaves
  // "Europe/Paris".
  if (auto at = target.find("zoneinfo/"); !ec && at != std::string::npos) return target.substr(at + 9);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) && local.tm_zone && *local.tm_zone) return local.tm_zone;
  return kUnknown;
}

}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
  // This must come before the letter count, which would reject the single letter of "C.UTF-8".
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
  size_t n = 0;
  while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
  bool endsCleanly = n == locale.size() || locale[n] == '_' || locale[n] == '.' || locale[n] == '@' || locale[n] == '-';
  // "en_US" stops at n = 2 on '_' and passes; "english" has 7 letters and an empty name has 0, so
  // both read as unknown.
  if (n < 2 || n > 3 || !endsCleanly) return kUnknown;
  std::string language(locale.substr(0, n));
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

DeviceInfo CollectDeviceInfo() {
  DeviceInfo info;
  utsname u{};
  if (uname(&u) == 0) {
    info.operatingSystem = u.sysname;
    info.osVersion = u.release;
    info.machine = u.machine;
  }
  info.operatingSystem = OrUnknown(info.operatingSystem);
  info.osVersion = OrUnknown(info.osVersion);
  info.machine = OrUnknown(info.machine);
  info.model = OrUnknown(FirstLine("/sys/devices/virtual/dmi/id/product_name"));
  info.screenResolution = ScreenResolution();
  // The variables in the order the C library itself honours them for messages.
  std::string locale;
  // The first variable with a value wins; if none has one, locale stays empty and the language
  // becomes "unknown".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = Env(name); !locale.empty()) break;
  info.language = LanguageFromLocale(locale);
  info.timeZone = TimeZone();
  return info;
}

}  // namespace engine
