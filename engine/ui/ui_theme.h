#pragma once

#include "engine/core/math.h"

namespace engine {

// The default UI palette: warm dusk light on cream and gold, deep violet shadows, teal
// and amber accents.
namespace UiTheme {
inline constexpr Color kCream = Color::Hex(0xFFF6E4);
inline constexpr Color kCreamShade = Color::Hex(0xF3DDBA);
inline constexpr Color kGold = Color::Hex(0xF0BE6A);
inline constexpr Color kGoldDark = Color::Hex(0xB9752E);
inline constexpr Color kShadow = Color::Hex(0x170B2C);
inline constexpr Color kNight = Color::Hex(0x2B2148);
inline constexpr Color kNightDeep = Color::Hex(0x1C1533);
inline constexpr Color kTitle = Color::Hex(0x5B2D3C);
inline constexpr Color kBody = Color::Hex(0x4A3A4E);
inline constexpr Color kLabel = Color::Hex(0xFFFFFF);
inline constexpr Color kLabelShadow = Color::Hex(0x3A1E12, 0.55f);
inline constexpr Color kDim = Color::Hex(0x120A24, 0.62f);
inline constexpr Color kCheck = Color::Hex(0x3BBE7C);
}  // namespace UiTheme

// Colour families for buttons: top, middle and bottom of the face, its lip and outline.
enum class ButtonStyle { Primary, Secondary, Danger, Neutral };

struct ButtonColours {
  Color top, middle, bottom, lip, outline;
};

inline ButtonColours ColoursOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Secondary:  // lake teal
      return {Color::Hex(0x8BE8D8), Color::Hex(0x35B8A6), Color::Hex(0x1F8F86), Color::Hex(0x13625F),
              Color::Hex(0x0E4A49)};
    case ButtonStyle::Danger:  // lantern red
      return {Color::Hex(0xFFA7A0), Color::Hex(0xEC5A5E), Color::Hex(0xC73C4C), Color::Hex(0x8A2434),
              Color::Hex(0x661A27)};
    case ButtonStyle::Neutral:  // dusk violet
      return {Color::Hex(0xCDBDF6), Color::Hex(0x9178DA), Color::Hex(0x6C54B8), Color::Hex(0x47367F),
              Color::Hex(0x342763)};
    case ButtonStyle::Primary:
      break;
  }
  // Amber.
  return {Color::Hex(0xFFE08C), Color::Hex(0xF8AE32), Color::Hex(0xE07E1C), Color::Hex(0xA5520F),
          Color::Hex(0x7C3A0A)};
}

}  // namespace engine
