#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/time/routine.h"
#include "game/art/ball_look.h"

namespace zindra {

// The game scene's holder of templates and fixed on-screen targets. Everything the chain,
// shooter, level, item and boss code copies is named here; they read these fields and
// never write them. Per-colour tables are indexed by the colour's BallType value, so
// spheres[2] is the Sphere3 template; trace is indexed by the number of paths minus one.
class MonoUtils : public engine::Component {
 public:
  static inline MonoUtils* instance = nullptr;

  std::vector<engine::Template> shieldPrefab;           // one per shield colour
  std::vector<engine::Template> sphereExplosionColors;  // one per colour
  std::vector<engine::Sprite> BrokenShield;             // one per shield colour
  engine::Template effectShield;
  std::vector<engine::Template> spheres;  // Sphere1..Sphere5
  // 0..4 the five colours, 5 the concealed look of a hidden ball.
  std::vector<BallLook> sphereMaterials;
  std::vector<engine::Template> sphereColors;  // colour-change shots, one per colour
  engine::Template pusher, multiColor, bomb, hidden, black, convat, ConSo, BanhSet;
  engine::Template sphereExplosion, bombExplosion, hiddenExplosion, colorExplosion, longSameExplosion;
  engine::Template rainBomb;
  std::vector<engine::Template> trace;  // by number of paths - 1
  engine::Ref<engine::GameObject> coinMoveTarget;
  engine::Template smokeHolePrefab;
  engine::Template ballShadow;
  engine::Template iceCover;
  std::vector<engine::Sprite> iceCoverSprites;  // by layers - 1
  engine::Template protectCover;
  std::vector<engine::Sprite> protectCoverSprites;  // by layers - 1
  // By the layer count left after the break (0 = the last layer went).
  std::vector<engine::Template> breakIceFx, breakProtectFx;
  engine::Ref<engine::GameObject> scoreMoveTarget;
  engine::Template bonusText;
  engine::Template slider;
  engine::Template changeColorFX;
  engine::Template boss1, bossplus, boss2, boss3, boss4, boss6, boss7, boss10;
  engine::Template boss2Fire, DanLua, DanLua1, danBoss, danIce, boss3Fire;
  engine::Template levelboss;
  engine::Template BonusGem;
  engine::Template boss2FireHit, boss2MissileHit, boss3FireHit, HieuUngBoss, TrungCannon, IceCoverFire, effectshoot,
      CongBang;
  std::vector<engine::Template> items;  // the six item kinds, by drop index
  engine::Template ProtectRing;
  // The level's props (Attacks::props) by kind; a flower fires one of the two shots.
  engine::Template flowerBooster, flowerShotFalling, flowerShotHoming, twoPointSpot, timedObstacle, holeMouth,
      pearlShell;
  engine::Template ItemGem;
  // Rains of bombs running now. Rains may overlap (a rain item taken while one falls
  // brings its own), but the rain booster waits for this to be 0: a second tap on it
  // mid-rain is far more often a slip than a wish to spend another.
  int numDroppingBomb = 0;

  // The visible chain balls a rain of bombs aims at: from the chain fronts backwards,
  // alternating between the first two chains.
  std::vector<engine::Vec3> GetBallPositions() const;

  // Starts a rain of bombs as a routine of this holder, so it stops with the scene.
  void StartRainBomb();
  // Up to five bombs, 0.6 s apart at least, each dropped once the board is quiet onto one
  // of the visible chain balls; it ends early when fewer than two of them are left.
  engine::Routine RainBomb();

  void Awake() override;
  void OnDestroy() override;
};

// The rule behind GetBallPositions, over the ball positions of each chain (front first)
// and the half-size of the visible play area: N is the first chain's count, or the larger
// of the first two; for k below N, chain by chain, ball k is taken when it lies strictly
// inside the area.
std::vector<engine::Vec3> VisibleBallPositions(const std::vector<std::vector<engine::Vec3>>& chains,
                                               engine::Vec2 halfSize);

}  // namespace zindra
