#pragma once

#include <string>

// The names the game's templates are registered under. Level files may name the boss,
// background and prop ones; the template holder refers to all of them.

namespace zindra::names {

// Colour tables by colour index 0..4: "Sphere1" is colour 0.
inline std::string Sphere(int colour) { return "Sphere" + std::to_string(colour + 1); }
inline std::string ColourShot(int colour) { return "ColorSphere" + std::to_string(colour + 1); }
inline std::string ColourExplosion(int colour) { return "SphereExplosion" + std::to_string(colour + 1); }
inline std::string Shield(int colour) { return "Shield" + std::to_string(colour + 1); }
inline std::string Trace(int paths) { return "Trace" + std::to_string(paths); }
// By the layer count left after the break.
inline std::string BreakIce(int layersLeft) { return "BreakIce" + std::to_string(layersLeft); }
inline std::string BreakProtect(int layersLeft) { return "BreakProtect" + std::to_string(layersLeft); }

inline constexpr const char* kPusher = "Pusher";
inline constexpr const char* kMultiColor = "MultiColor";
inline constexpr const char* kBomb = "Bomb";
inline constexpr const char* kRainBomb = "RainBomb";
inline constexpr const char* kHidden = "Hidden";
inline constexpr const char* kBlack = "Black";
inline constexpr const char* kConvat = "Convat";
inline constexpr const char* kConso = "Conso";
inline constexpr const char* kBanhSet = "BanhSet";

inline constexpr const char* kBallShadow = "BallShadow";
inline constexpr const char* kIceCover = "IceCover";
inline constexpr const char* kProtectCover = "ProtectCover";

inline constexpr const char* kSphereExplosion = "SphereExplosion";
inline constexpr const char* kBombExplosion = "BombExplosion";
inline constexpr const char* kHiddenExplosion = "HiddenExplosion";
inline constexpr const char* kColorExplosion = "ColorExplosion";
inline constexpr const char* kLongSameExplosion = "LongSameExplosion";
inline constexpr const char* kSmokeHole = "SmokeHole";
inline constexpr const char* kEffectShield = "EffectShield";
inline constexpr const char* kBoss2FireHit = "Boss2FireHit";
inline constexpr const char* kBoss2MissileHit = "Boss2MissileHit";
inline constexpr const char* kBoss3FireHit = "Boss3FireHit";
inline constexpr const char* kHieuUngBoss = "HieuUngBoss";
inline constexpr const char* kTrungCannon = "TrungCannon";
inline constexpr const char* kIceCoverFire = "IceCoverFire";
inline constexpr const char* kEffectShoot = "EffectShoot";
inline constexpr const char* kCongBang = "CongBang";

inline constexpr const char* kItemBackward = "ItemBackward";
inline constexpr const char* kItemBomb = "ItemBomb";
inline constexpr const char* kItemMultiColor = "ItemMultiColor";
inline constexpr const char* kItemPause = "ItemPause";
inline constexpr const char* kItemColor = "ItemColor";
inline constexpr const char* kItemRainBomb = "ItemRainBomb";
inline constexpr const char* kItemCoin = "ItemCoin";
inline constexpr const char* kItemGem = "ItemGem";
// The small pictures of a coin flight and of a gem flight to the ruby balance.
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kGemFlight = "GemFlight";
inline constexpr const char* kBonusGem = "BonusGem";
inline constexpr const char* kBonusText = "BonusText";
inline constexpr const char* kSlider = "Slider";
inline constexpr const char* kChangeColorFX = "ChangeColorFX";
inline constexpr const char* kLevelBoss = "LevelBoss";
inline constexpr const char* kProtectRing = "ProtectRing";
// The level props (Attacks::props), the two shots a flower fires, and the cat by the cannon.
inline constexpr const char* kFlowerBooster = "FlowerBooster";
inline constexpr const char* kFlowerShotFalling = "FlowerShotFalling";
inline constexpr const char* kFlowerShotHoming = "FlowerShotHoming";
inline constexpr const char* kTwoPointSpot = "TwoPointSpot";
inline constexpr const char* kTimedObstacle = "TimedObstacle";
inline constexpr const char* kHoleMouth = "HoleMouth";
inline constexpr const char* kPearlShell = "PearlShell";
inline constexpr const char* kGreenCat = "GreenCat";

inline constexpr const char* kBoss1 = "Boss1";
inline constexpr const char* kBossPlus = "BossPlus";
inline constexpr const char* kBoss2 = "Boss2";
inline constexpr const char* kBoss3 = "Boss3";
inline constexpr const char* kBoss4 = "Boss4";
inline constexpr const char* kBoss6 = "Boss6";
inline constexpr const char* kBoss7 = "Boss7";
inline constexpr const char* kBoss10 = "Boss10";
inline constexpr const char* kBoss2Fire = "Boss2Fire";
inline constexpr const char* kDanLua = "DanLua";
inline constexpr const char* kDanLua1 = "DanLua1";
inline constexpr const char* kDanBoss = "DanBoss";
inline constexpr const char* kDanIce = "DanIce";
inline constexpr const char* kBoss3Fire = "Boss3Fire";
// The props that patrol between stops, which a level places in its "movers" list.
inline constexpr const char* kMovingEme = "MovingEme";
inline constexpr const char* kMovingPlatform = "MovingPlatform";

// The configurable bosses a level may name in newBoss, SpawnOtherBoss and newBlockChar.
inline constexpr const char* kLanternBoss = "LanternBoss";
inline constexpr const char* kMushroomBoss = "MushroomBoss";
inline constexpr const char* kFrogBoss = "FrogBoss";
inline constexpr const char* kMossBlock = "MossBlock";
// The configurable boss's shots: straight, straight bouncing once off the floor line, and
// zigzag. Each shows the look of the effect the boss arms it with.
inline constexpr const char* kBossBullet = "BossBullet";
inline constexpr const char* kBossBulletBounce = "BossBulletBounce";
inline constexpr const char* kBossBulletZigzag = "BossBulletZigzag";
inline constexpr const char* kPooledBullet = "PooledBullet";
// The ice tower prop, which throws IceCoverFire shots.
inline constexpr const char* kFireTower = "FireTower";
inline constexpr const char* kRocket = "Rocket";
inline constexpr const char* kRocketCage = "RocketCage";

}  // namespace zindra::names
