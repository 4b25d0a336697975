#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/core/ball_types.h"

namespace zindra::art {

enum class BallSymbol { Drop, Leaf, Star, Heart, Sun };

// One of the five ball colours. Five hues cannot all sit far apart in brightness, so the
// wide steps go where colour blindness merges hues: red, green and yellow (red-green
// blindness) are far apart, and so are blue and purple (red-green blindness) and blue and
// green (blue-yellow blindness). The one close pair, red and blue, stays apart in every
// common form by hue. By brightness: purple, red, blue, green, yellow. The symbol is
// light on the three darker colours and dark on the two bright ones, which keeps it
// legible on each and adds a second cue; in plain greyscale the symbols tell red's heart
// from blue's drop.
struct BallColour {
  const char* name;
  engine::Color base;
  engine::Color symbolFace;
  BallSymbol symbol;
};

// In colour index order: BallType::Sphere1 is entry 0.
inline const std::array<BallColour, kNormalColourCount>& BallColours() {
  static const std::array<BallColour, kNormalColourCount> colours = {{
      {"Blue", engine::Color::Hex(0x2f7ee6), engine::Color::Hex(0xe6f3ff), BallSymbol::Drop},
      {"Green", engine::Color::Hex(0x46cc76), engine::Color::Hex(0x0d4a28), BallSymbol::Leaf},
      {"Purple", engine::Color::Hex(0x5a2ca0), engine::Color::Hex(0xefe2ff), BallSymbol::Star},
      {"Red", engine::Color::Hex(0xe8402a), engine::Color::Hex(0xffe6de), BallSymbol::Heart},
      {"Yellow", engine::Color::Hex(0xffea5c), engine::Color::Hex(0x8a4a08), BallSymbol::Sun},
  }};
  return colours;
}

}  // namespace zindra::art
