#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/templates.h"
#include "game/core/ball_types.h"
#include "game/core/level_movers.h"
#include "game/core/level_props.h"
#include "game/core/paths_waypoints.h"

// The configuration of one level, as loaded from assets/levels/Level_N.json (the format is
// in docs/levels.md). Every default below is the value a level gets when its file leaves the
// field out. The record is read-only while the level runs.

namespace zindra {

// What a level file may ask for. A playable level stays far inside every bound; a file
// past one is refused when it is loaded, so no number in it can make the game spawn,
// allocate or wait without end.
// Balls of one wave: a random wave's ballTo or its special balls together, whichever is
// more, or a written wave's tokens.
inline constexpr int kMaxLevelBallsPerWave = 300;
inline constexpr int kMaxLevelWaves = 50;
// Balls of all waves together. Every path plays every wave, so this is per path.
inline constexpr int kMaxLevelBalls = 1000;
inline constexpr int kMaxLevelPathNodes = 300;
// The last waypoint of the longest path.
inline constexpr int kMaxLevelWaypointIndex = SmoothedWaypointCount(kMaxLevelPathNodes) - 1;
// A written wave: a few characters per ball at most.
inline constexpr std::size_t kMaxLevelSpawnStringLength = 4096;
// Position lists (star gems, boss spots, boss routes).
inline constexpr std::size_t kMaxLevelPositions = 50;
// Times, delays and intervals, in seconds.
inline constexpr float kMaxLevelSeconds = 3600;
// Intervals of repeating events: a shorter one would fire every frame.
inline constexpr float kMinLevelInterval = 0.05f;
// Chains roll at about 0.5 units per second; this one would cross the board in a second.
inline constexpr float kMaxLevelChainSpeed = 10;
// Bosses, their bullets and routes: across the whole board in a quarter of a second.
inline constexpr float kMaxLevelMoveSpeed = 50;
inline constexpr float kMaxLevelDegrees = 360;
// Hit points of bosses and their skins.
inline constexpr int kMaxLevelHealth = 1000;
inline constexpr int kMaxLevelScore = 10'000'000;
// Items dropped and shields laid in one level.
inline constexpr int kMaxLevelItems = 100;
inline constexpr int kMaxLevelShields = 100;
// The colour chooser's weight of keeping a colour, against 100 for each other one.
inline constexpr int kMaxLevelColourWeight = 10'000;

// How the cannon aims; the shooter re-exports it as BallShooter::Type.
enum class ShooterType : int32_t {
  Rotate = 0,  // stays in place and turns toward the touch
  Up = 1,      // slides under the touch and fires straight up
  Down = 2,    // handled exactly like Up
};

// What a boss projectile does to a rolling ball it touches.
enum class NEW_BULLET_TYPE : int32_t {
  None = 0,
  ChangeBallColor = 1,
  AutoChangeColor = 2,
  IceCover = 3,
};

// One spawn wave. A non-empty listBalls writes the wave ball by ball and every generator
// field below it is ignored; an empty one makes the wave random from those fields.
struct Attack {
  std::string listBalls;
  int KhoangCachBall = 10;
  int ballFrom = 0;
  int ballTo = 0;
  float delay = 0;
  int numHidden = 0;
  int numBlack = 0;
  int Convat = 0;
  int ConSo = 0;
  int SoLuongMauBall = 5;
  int IceCover = 4;
  bool isRamdomIce = false;
  int Ice = 0;
  int ProtectCover = 0;
  bool isRamdomProtectCover = false;
  int Protect = 0;
};

struct ItemConfig {
  int maxItems = 5;
  // Percent: an item drops when a random integer in 0..99 is not greater than this.
  float randomCoef = 30;
  int minExplodeBalls = 4;
  float gapTime = 11;
};

// The authored nodes of one path, entrance first, hole last; smoothed into waypoints when
// the level's path object is made.
using PathNodeList = std::vector<engine::Vec3>;

struct Attacks {
  // Chain and spawning.
  float speed = 0.5f;
  int numPaths = 1;
  int maxSameBalls = 4;
  int sameBallCoef = 200;
  int numberChangeColorBallMax = 0;
  int minBallBetween2ColorBall = 0;
  float changeColorRate = 0;
  float chanceSpawnChangeColorBall = 0.1f;
  std::vector<Attack> attacks;
  // The level's path object: one node list per path.
  std::vector<PathNodeList> paths;
  engine::Template quad;
  bool IsKhien = false;
  int SoLuongKhien = 0;
  float time_min = 0;
  float time_max = 0;

  // Shooter.
  ShooterType shooterType = ShooterType::Rotate;
  engine::Vec3 cannonPosition{0, 0, 0};
  bool DeCanon = false;

  // Level flow, score and items.
  ItemConfig itemConfig;
  std::vector<engine::Vec3> GemPosition;
  int score = 2000;
  // Flowers, spots, obstacles and other pieces on the field.
  std::vector<LevelProp> props;

  // Carried for completeness; nothing reads them.
  int numberShield = 0;
  int pointShield = 1000;

  // Configurable boss.
  engine::Template newBoss;
  bool ringProtection = false;
  engine::Vec3 ringProtectorOffset{0, 0.5f, 0};
  int health = 5;
  float movingSpeed = 1;
  std::vector<engine::Vec3> worldMovingPoints;
  float movingIdle = 1;
  float bulletSpeed = 2;
  float fireDelay = 1;
  int HealthSkin2 = 0;
  int HealthSkin3 = 0;
  int HealthSkin4 = 0;
  bool HaveSkin = false;
  bool HaveThreeSkin = false;
  bool FourSkin = false;
  bool FollowPlayer = false;
  bool FollowMirrorPlayer = false;
  bool isCover = false;
  engine::Template SpawnOtherBoss;

  // Block character, a second configurable boss.
  engine::Template newBlockChar;
  bool blockCharCanShoot = false;
  bool issupport = false;
  NEW_BULLET_TYPE blockCharBulletType = NEW_BULLET_TYPE::None;
  int healthchar = 5;
  float _movingSpeed = 1;
  std::vector<engine::Vec3> _worldMovingPoints;
  float _bulletSpeed = 2;
  float _fireDelay = 1;

  bool boss1 = false;
  engine::Vec3 boss1_Position;
  float boss1_FireInterval = 8;
  BallType boss1_ballType = BallType::Hidden;

  bool boss1plus = false;
  bool isProtectplush = false;
  engine::Vec3 PositionA;
  engine::Vec3 PositionB;
  engine::Vec3 PositionC;
  float boss1plus_FireSpeed = 4;
  float boss1plus_FireInterval = 8;
  float boss1plus_EffectTime = 5;
  int boss1plus_HeartStrength = 4;

  bool boss2 = false;
  std::vector<engine::Vec3> boss2_Positions;
  float boss2_FireSpeed = 4;
  float boss2_FireInterval = 8;
  float boss2_EffectTime = 5;
  int boss2_HeartStrength = 4;
  BallType boss2_ballType = BallType::Sphere1;

  bool boss3 = false;
  engine::Vec3 boss3_Position;
  float boss3_Rotation = 0;  // degrees
  float boss3_FireSpeed = 4;
  float boss3_FireInterval = 8;

  bool boss4 = false;
  bool isSet4 = false;
  std::vector<engine::Vec3> boss4_Positions;
  float boss4_FireSpeed = 4;
  float boss4_FireInterval = 8;
  float boss4_EffectTime = 5;
  int boss4_HeartStrength = 4;

  bool boss6 = false;
  bool isSet6 = false;
  std::vector<engine::Vec3> boss6_Positions;
  float boss6_FireSpeed = 4;
  float boss6_FireInterval = 8;
  float boss6_EffectTime = 5;
  int boss6_HeartStrength = 4;

  bool boss7 = false;
  bool isSet7 = false;
  std::vector<engine::Vec3> boss7_Positions;
  float boss7_FireSpeed = 4;
  float boss7_FireInterval = 8;
  float boss7_EffectTime = 5;
  int boss7_HeartStrength = 4;

  bool boss10 = false;
  bool isProtect10 = false;
  engine::Vec3 PositionA10;
  engine::Vec3 PositionB10;
  engine::Vec3 PositionC10;
  float boss10_FireSpeed = 4;
  float boss10_FireInterval = 8;
  float boss10_EffectTime = 5;
  int boss10_HeartStrength = 4;

  // Props patrolling the board.
  std::vector<LevelMover> movers;
};

}  // namespace zindra
