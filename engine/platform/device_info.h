#pragma once

#include <string>
#include <string_view>

namespace engine {

// Facts about the machine for a feedback mail. Anything that cannot be found reads
// "unknown".
struct DeviceInfo {
  std::string operatingSystem;  // "Linux"
  std::string osVersion;        // kernel release
  std::string machine;          // "x86_64"
  std::string model;            // the maker's product name where the system tells it
  std::string screenResolution; // "1920x1080" of the display the window is on
  std::string language;         // "en"
  std::string timeZone;         // "Europe/Paris", or an abbreviation such as "CET"
};

DeviceInfo CollectDeviceInfo();

// The language part of a locale name: "en_US.UTF-8" -> "en", "pt_BR" -> "pt",
// "C" and "POSIX" -> "en"; empty or malformed -> "unknown".
std::string LanguageFromLocale(std::string_view locale);

}  // namespace engine
