/*
 * Holds a table of hint texts with layered pictures and turns each row into a guide panel. The
 * rows only name the pictures: their sizes come from the sprites when the panels are made, so the
 * table needs no pixel sizes. Data flows one way, from a row through the fitted layers to the
 * panel, and the panels are returned in the order of the rows.
 */
#include "game/scenes/kind_hint_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/art/ball_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/cover_pictures.h"
#include "game/art/game_art.h"
#include "game/art/level_prop_pictures.h"
#include "game/art/prop_pictures.h"
#include "game/level/guide_panel.h"

namespace zindra {

namespace {

using Type = Guide::Type;

// The largest layer of a picture fills this much of the picture's square.
constexpr float kPictureFill = 0.92f;
// Side of the square. With the fill above, the longest side of a picture comes out at 130 * 0.92 =
// 119.6.
constexpr float kPictureBox = 130;

// One sprite of a stacked picture. The table lists layers from back to front: a ball's body, then
// its symbol, its gloss and its cover.
struct Layer {
  std::string picture;
  // Passed on unchanged: the fit scales sizes only, so this is in units of the finished picture
  // and not of the sprite.
  engine::Vec2 offset{};
  // Against the picture's natural size, after the whole picture is fitted.
  float scale = 1;
};

// `message` is not owned; it points at a string literal, which lives as long as the program.
struct KindHint {
  Type type;
  const char* message;
  std::vector<Layer> layers;
};

// Each message says what the thing does and what to do about it, and holds only what the
// game does: read the ball, prop or cannon code before changing one.
std::vector<KindHint> KindHints() {
  const std::string ball = art::BallBodyPicture(1), symbol = art::BallSymbolPicture(1);
  return {
      {Type::HiddenBall, "A ball with a question mark hides its colour. Make a match right beside it to show it.",
       {{art::kHiddenPicture}, {art::kQuestionPicture}}},
      {Type::IceCover, "Ice keeps a ball from bursting. Each hit, and each match on it or beside it, cracks one layer.",
       {{ball}, {symbol}, {art::kGlossPicture}, {art::IceCoverPicture(2)}}},
      {Type::ProtectCover,
       "Each match a caged ball is part of takes one layer off its cage. With the cage gone, it bursts.",
       {{art::BallBodyPicture(2)}, {art::BallSymbolPicture(2)}, {art::kGlossPicture}, {art::ProtectCoverPicture(1)}}},
      {Type::BlackBall, "Black balls never match your shots, only each other. Bring three together or blast them with a bomb.",
       {{art::kBlackPicture}}},
      {Type::CreatureBall, "A creature ball has no colour. Hit it with any ball and both are gone.",
       {{art::kCreaturePicture}}},
      {Type::NumberBall,
       "A hit, or a match beside it, opens a number shell. Hit it again while its number shows to clear it.",
       {{art::kShellInsidePicture}, {art::DigitPicture(3)}}},
      {Type::ColourChangingBall, "A ball with a marker changes colour every few seconds. Match it while it shows the colour you need.",
       {{art::BallBodyPicture(3)}, {art::BallSymbolPicture(3)}, {art::kGlossPicture},
        {art::ItemPicture(art::ItemIcon::Color), {38, 38}, 0.55f}}},
      {Type::Shield, "A shield on the path stops shots. A ball of its colour clears it; any other cracks it for the next shot.",
       {{art::ShieldPicture(0)}}},
      {Type::TwoPointSpot, "Press a glowing stepping stone to move the cannon onto it. It stays there and aims by turning.",
       {{art::kSpotPicture}}},
      {Type::Flower, "The lotus sends out shots that glow once they settle. Hit a glowing one and your next ball becomes a bomb.",
       {{art::kFlowerPicture}}},
      {Type::StandingStone, "The standing stone rises now and then and stops every shot that hits it. Shoot while it is down.",
       {{art::kStandingStonePicture}}},
      {Type::FrogMouth, "The stone frog opens its mouth when the front ball nears the hole. When it gapes, clear balls fast!",
       {{art::kMouthOpenPicture}}},
      {Type::PearlShell, "The shell opens now and then to show its pearl. Shots pass it by, so keep aiming at the balls.",
       {{art::kShellOpenPicture}, {art::kPearlPicture}}},
      {Type::SlidingCannon, "This cannon slides along its rail and fires straight up. Tap where you aim and it slides under it.",
       {{art::kCannonTurretPicture}}},
  };
}

// The layers at their natural sizes against each other, the largest fitted to the square.
std::vector<GuidePicture> Picture(const std::vector<Layer>& layers) {
  std::vector<GuidePicture> pictures;
  float largest = 0;
  for (const Layer& layer : layers) {
    engine::UiSprite sprite;
    sprite.sprite = GameArt::Get().Sprite(layer.picture);
    const engine::Vec2 size = sprite.sprite.size * layer.scale;
    // One maximum over both sides of all layers, so they share a single factor and keep their
    // proportions to each other. Offsets do not count towards it.
    largest = std::max({largest, size.x, size.y});
    pictures.push_back({sprite, size, layer.offset});
  }
  // With no layers, or only sprites without a size, the panel gets an empty picture list; going on
  // would divide by zero.
  if (largest <= 0) return {};
  // For layers of 200 x 100 and 50 x 50, `largest` is 200 and the factor is 119.6 / 200 = 0.598,
  // which gives 119.6 x 59.8 and 29.9 x 29.9.
  const float fit = kPictureBox * kPictureFill / largest;
  for (GuidePicture& picture : pictures) picture.size = picture.size * fit;
  return pictures;
}

}  // namespace

// The table is built afresh on each call, and a new row in it gets its panel here without further
// code.
std::vector<Guide*> AddKindHintPanels(engine::Transform& parent, float autoHideAfterTime) {
  std::vector<Guide*> panels;
  for (const KindHint& hint : KindHints())
    panels.push_back(&MakeGuidePanel(parent, hint.type, hint.message, autoHideAfterTime, Picture(hint.layers)));
  return panels;
}

}  // namespace zindra
