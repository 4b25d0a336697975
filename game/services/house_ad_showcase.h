#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "engine/tween/catmull_rom.h"
#include "engine/ui/graphic.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace zindra {

// The game playing itself in an ad: a chain of the board's own balls rolling along a carved
// groove that spirals around the bronze cannon toward the hole, the cannon turning to aim
// and firing now and then, with a flash where its ball lands. It paints the groove and
// the hole over its rectangle and moves the ball and cannon pictures it holds as children,
// on real time, since the game is stopped under the card.
class HouseAdShowcase : public engine::Graphic {
 public:
  // Design pixels of a ball on the card (the board's own balls are 52).
  static constexpr float kBall = 62;
  static constexpr float kRollSpeed = 46;
  static constexpr float kShotEvery = 1.7f;
  static constexpr float kShotFlight = 0.32f;

  HouseAdShowcase();

  void Awake() override;
  void Update() override;
  void Paint(engine::UiPainter& painter, const engine::Rect& rect) override;

 private:
  struct Ball {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::UiImage> body, symbol;
  };
  struct Cannon {
    engine::Ref<engine::RectTransform> stand, turret;
    engine::Ref<engine::UiImage> loaded, next;
    engine::Ref<engine::UiImage> loadedSymbol, nextSymbol;
  };
  struct Shot {
    Ball ball;
    engine::Ref<engine::UiImage> flash;
    engine::Vec2 from, to;
    float age = -1;
  };

  Ball MakeBall(engine::RectTransform& parent, int colour, const char* name);
  void MakeCannon();
  void MakeShot();
  // Scales the showcase to the room its parent gives it.
  void Fit();
  void MoveChain();
  void MoveShot(float dt);
  void Fire();
  engine::Vec2 CannonPoint() const;
  engine::Vec2 Muzzle() const;
  void Show(engine::UiImage& body, engine::UiImage& symbol, int colour);

  // The groove in the showcase's own pixels.
  engine::CatmullRomPath path_;
  std::vector<Ball> balls_;
  Cannon cannon_;
  Shot shot_;
  int loadedColour_ = 0, nextColour_ = 1;
  float time_ = 0, sinceShot_ = 0, aim_ = 0;
  engine::Sprite groove_, channel_, hole_;
};

}  // namespace zindra
