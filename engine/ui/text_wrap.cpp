/*
 * Cuts the text at each newline, fills lines word by word for as long as the measured width
 * allows, then joins all the lines with newlines. Every paragraph adds at least one line, even an
 * empty one, so blank lines and a trailing newline survive. A word that does not fit after the
 * current line starts a new one and is cut between code points if it is too wide alone.
 */
#include "engine/ui/text_wrap.h"

#include <vector>

#include "engine/render/font.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

float Width(const Font& font, std::string_view s, float fontSize) { return font.Measure(s, fontSize).x; }

// Pieces of a word too wide for a line, each as long as fits (one character at least).
std::vector<std::string> SplitWord(const Font& font, std::string_view word, float fontSize, float maxWidth) {
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < word.size();) {
    size_t start = i;
    NextCodepoint(word, i);
    std::string_view character = word.substr(start, i - start);
    std::string longer = piece + std::string(character);
    // The first character is taken whatever its width, so a maxWidth narrower than one glyph gives
    // one character per piece.
    if (!piece.empty() && Width(font, longer, fontSize) > maxWidth) {
      pieces.push_back(std::move(piece));
      piece = std::string(character);
    } else {
      piece = std::move(longer);
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

// Appends the paragraph's lines to `lines`.
void WrapParagraph(const Font& font, std::string_view paragraph, float fontSize, float maxWidth,
                   std::vector<std::string>& lines) {
  std::string line;
  size_t i = 0;
  while (i <= paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(i, end - i);
    i = end + 1;
    // Runs of spaces, and spaces at either end, give empty words: "a  b" comes out as "a b".
    if (word.empty()) continue;
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (Width(font, candidate, fontSize) <= maxWidth) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::vector<std::string> pieces = SplitWord(font, word, fontSize, maxWidth);
    // A non-empty word gives at least one piece. The last stays open for the next word: with room
    // for three equal characters, "ab cdefg" gives "ab", "cde" and an open "fg".
    line = std::move(pieces.back());
    pieces.pop_back();
    for (std::string& piece : pieces) lines.push_back(std::move(piece));
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::string WrapText(const Font& font, std::string_view text, float fontSize, float maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n') continue;
    WrapParagraph(font, text.substr(start, i - start), fontSize, maxWidth, lines);
    start = i + 1;
  }
  std::string out;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) out += '\n';
    out += lines[k];
  }
  return out;
}

}  // namespace engine
