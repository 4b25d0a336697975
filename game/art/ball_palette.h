#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/core/ball_types.h"

namespace zindra::art {

enum class BallSymbol { Drop, Leaf, Star, Heart, Sun };

// One of the five ball colours. The hues sit on five evenly spaced brightness steps
// (purple darkest, then red, blue, green, yellow brightest: about 60, 100, 135, 175 and
// 215 of 255 in greyscale), so the pairs that red-green colour blindness merges (red,
// green and yellow; blue and purple) stay apart by brightness, and all five stay apart
// in plain greyscale. The symbol is light on the three darker colours and dark on the
// two bright ones, which keeps it legible on each and adds a second cue.
struct BallColour {
  const char* name;
  engine::Color base;
  engine::Color symbolFace;
  BallSymbol symbol;
};

// In colour index order: BallType::Sphere1 is entry 0.
inline const std::array<BallColour, kNormalColourCount>& BallColours() {
  static const std::array<BallColour, kNormalColourCount> colours = {{
      {"Blue", engine::Color::Hex(0x3e93f7), engine::Color::Hex(0xe6f3ff), BallSymbol::Drop},
      {"Green", engine::Color::Hex(0x4cd67e), engine::Color::Hex(0x0d4a28), BallSymbol::Leaf},
      {"Purple", engine::Color::Hex(0x5a2ca0), engine::Color::Hex(0xefe2ff), BallSymbol::Star},
      {"Red", engine::Color::Hex(0xe8402a), engine::Color::Hex(0xffe6de), BallSymbol::Heart},
      {"Yellow", engine::Color::Hex(0xffdc40), engine::Color::Hex(0x8a4a08), BallSymbol::Sun},
  }};
  return colours;
}

}  // namespace zindra::art
