#pragma once

#include <array>

#include "engine/core/math.h"
#include "game/core/ball_types.h"

namespace zindra::art {

enum class BallSymbol { Drop, Leaf, Star, Heart, Sun };

// One of the five ball colours. The hues sit on five clearly separate brightness steps
// (purple darkest, then red, blue, green, yellow brightest) so they stay apart for the
// common colour-vision deficiencies and in plain greyscale; the symbol is light on the
// three darker colours and dark on the two bright ones, which keeps it legible on each.
struct BallColour {
  const char* name;
  engine::Color base;
  engine::Color symbolFace;
  BallSymbol symbol;
};

// In colour index order: BallType::Sphere1 is entry 0.
inline const std::array<BallColour, kNormalColourCount>& BallColours() {
  static const std::array<BallColour, kNormalColourCount> colours = {{
      {"Blue", engine::Color::Hex(0x3a8ff5), engine::Color::Hex(0xe2f1ff), BallSymbol::Drop},
      {"Green", engine::Color::Hex(0x43c97a), engine::Color::Hex(0x0f4f2c), BallSymbol::Leaf},
      {"Purple", engine::Color::Hex(0x6a36b4), engine::Color::Hex(0xeedfff), BallSymbol::Star},
      {"Red", engine::Color::Hex(0xe8402a), engine::Color::Hex(0xffe6de), BallSymbol::Heart},
      {"Yellow", engine::Color::Hex(0xffd83a), engine::Color::Hex(0x8a4a08), BallSymbol::Sun},
  }};
  return colours;
}

}  // namespace zindra::art
