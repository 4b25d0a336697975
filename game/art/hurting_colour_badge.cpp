/*
 * Builds a badge of three overlapping balls in colour 0 over a pulsing glow, and keeps hold of
 * their body and symbol renderers so that Start can swap the sprites for the colour the level
 * gives.
 */
#include "game/art/hurting_colour_badge.h"

#include "engine/render/sprite_renderer.h"
#include "game/art/ball_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/flipbook.h"
#include "game/art/game_art.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_parts.h"
#include "game/core/ball_types.h"
#include "game/level/main_controller.h"

namespace zindra {

namespace {

// Width of a ball, used for both sprite size and spacing: centres sit 0.3 * 0.96 = 0.288 apart, so
// neighbours overlap by 0.012.
constexpr float kBadgeBall = 0.3f;

}  // namespace

void HurtingColourBadge::Start() {
  const MainController* level = MainController::instance;
  const BallType hurts = level && level->attacks ? level->attacks->boss2_ballType : BallType::Sphere1;
  // The enum value doubles as the picture index, and a type that is not a normal ball falls back
  // to 0. It is read once, here.
  const int colour = Corvane::Utils::IsNormalBall(hurts) ? static_cast<int>(hurts) : 0;
  const GameArt& art = GameArt::Get();
  for (const auto& body : bodies)
    if (body) body->sprite = art.Sprite(art::BallBodyPicture(colour), {kBadgeBall, kBadgeBall});
  for (const auto& symbol : symbols)
    if (symbol) symbol->sprite = art.Sprite(art::BallSymbolPicture(colour), {kBadgeBall, kBadgeBall});
}

void AddHurtingColourBadge(engine::GameObject& badge) {
  using template_parts::Child;
  using template_parts::Picture;
  auto& component = badge.AddComponent<HurtingColourBadge>();
  engine::GameObject& burst = Child(badge, "Burst", {0, 0, 0.01f});
  auto& light = Picture(burst, art::kGlowParticle, SortOrder::kText - 4, engine::BlendMode::Additive);
  light.sprite = GameArt::Get().Sprite(art::kGlowParticle, {1.1f, 0.6f});
  light.color = engine::Color::Hex(0xfff0b0, 0.55f);
  auto& pulse = burst.AddComponent<Flipbook>();
  pulse.pulseAmount = 0.18f;
  pulse.pulseRate = 1.2f;
  for (int i = 0; i < 3; ++i) {
    // The x offsets are -0.288, 0 and 0.288. Depth and sorting order both step with i, so each
    // ball lies over the one to its left.
    engine::GameObject& ball = Child(badge, "Ball" + std::to_string(i), {(i - 1) * kBadgeBall * 0.96f, 0, -0.01f * i});
    component.bodies.push_back(&Picture(ball, art::BallBodyPicture(0), SortOrder::kText - 3 + i));
    component.symbols.push_back(&Picture(Child(ball, "Symbol", {0, 0, -0.001f}), art::BallSymbolPicture(0),
                                         SortOrder::kText - 3 + i));
  }
}

}  // namespace zindra
