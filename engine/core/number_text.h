#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers as text the same way whatever the system: no locale, no leading space or '+',
// the whole text or nothing. std::from_chars and std::to_chars where the C++ library has
// them for floating point; the browser build's libc++ does not, and gets the same results
// from strtod and printf.
std::optional<double> ParseDouble(std::string_view text);
// The shortest text that parses back to exactly `value`.
std::string RoundTripText(double value);

// The strtod and printf way itself, for any system (tests hold it to the standard's).
namespace portable {
std::optional<double> ParseDouble(std::string_view text);
std::string RoundTripText(double value);
}  // namespace portable

}  // namespace engine
