#include "engine/core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace portable {

std::optional<double> ParseDouble(std::string_view text) {
  // What from_chars refuses and strtod takes: an empty text, leading space, '+', and
  // hexadecimal (from_chars's general format reads "0x1" as 0 followed by more text).
  if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos)
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

std::string RoundTripText(double value) {
  char buffer[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string RoundTripText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // 64 bytes hold the shortest form of any double.
  return std::string(buffer, end);
}

#else

std::optional<double> ParseDouble(std::string_view text) { return portable::ParseDouble(text); }
std::string RoundTripText(double value) { return portable::RoundTripText(value); }

#endif

}  // namespace engine
