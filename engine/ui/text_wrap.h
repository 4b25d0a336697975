#pragma once

#include <string>
#include <string_view>

namespace engine {

class Font;

// Breaks UTF-8 text into lines no wider than maxWidth at `fontSize`: at spaces where
// possible, inside a word only when the word alone is too wide. Existing line breaks
// stay; the spaces a break replaces go.
std::string WrapText(const Font& font, std::string_view text, float fontSize, float maxWidth);

}  // namespace engine
