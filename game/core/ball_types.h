#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

// The ball vocabulary every chain, shooter and boss file shares. The enumerations live here,
// outside the ball class, so level data can name ball kinds without pulling in the ball
// itself; the ball class re-exports them as Sphere::Type and Sphere::Status and inherits
// BallConstants for Sphere::RADIUS and the other tuning values.

namespace zindra {

// A normal colour's value is also its index into every per-colour table.
enum class BallType : int32_t {
  Sphere1 = 0,
  Sphere2 = 1,
  Sphere3 = 2,
  Sphere4 = 3,
  Sphere5 = 4,
  Pusher = 5,
  MultiColor = 6,
  Bomb = 7,
  Trace = 8,
  Color = 9,
  Hidden = 10,
  Black = 11,
  Convat = 12,
  BanhSet = 13,
  Conso = 14,
};

inline constexpr int kNormalColourCount = 5;
inline constexpr int kBallTypeCount = 15;

enum class BallStatus : int32_t {
  Preparing = 0,
  Joining = 1,
  Moving = 2,
  Flying = 3,
  Exploding = 4,
  Destroyed = 5,
};

// Only chooses the icon of the booster marker on a colour-changing ball.
enum class BallBoosterType : int32_t {
  Rain = 0,
  Bomb = 1,
  MultiColor = 2,
  Color = 3,
  DestroyBossProtector = 4,
  Backward = 5,
};

// Distances in world units, speeds in world units per second, times in seconds.
struct BallConstants {
  // Two radii apart is touching along the path; four radii is room for one more ball.
  static constexpr float RADIUS = 0.26f;
  static constexpr float FLYING_SPEED = 15.0f;
  static constexpr float REVERSE_SPEED = 7.0f;
  static constexpr float BACKWARD_SPEED = 2.5f;
  static constexpr float PUSH_SPEED = 3.5f;
  static constexpr float JOIN_TIME = 0.06f;
};

// How many balls of one normal colour are on the paths right now.
struct SphereType {
  BallType type = BallType::Sphere1;
  int number = 0;
};

struct Const {
  // The first character of a spawn token, looked up here, names the ball kind at the same
  // position of ballTypes.
  static constexpr std::array<std::string_view, 9> ballTypeStrings = {"1", "2", "3", "4", "5",
                                                                      "h", "b", "u", "v"};
  static constexpr std::array<BallType, 9> ballTypes = {
      BallType::Sphere1, BallType::Sphere2, BallType::Sphere3, BallType::Sphere4, BallType::Sphere5,
      BallType::Hidden,  BallType::Black,   BallType::Convat,  BallType::Conso};

  static constexpr float PAUSE_TIME = 5.0f;
  static constexpr float BACKWARD_TIME = 1.3f;
  static constexpr float BACKWARD_TIME_ADS = 3.0f;

  static constexpr int BOSS2_NUM_BALL_TO_EXPLODE = 4;
  static constexpr float DISTANCE_TO_BOSS2 = 1.8f;
  static constexpr float BOSS2_CHANGE_POSITION_INTERVAL = 25.0f;
  static constexpr int BOSS2_AMOUNT_EACH_HEART = 3;
};

// Names as level files and log lines write them ("Sphere1", "Hidden", ...).
std::string_view BallTypeName(BallType type);
std::optional<BallType> ParseBallType(std::string_view name);

// Anything with a ball kind in a public `type` field: the ball class, test doubles.
template <class B>
concept HasBallType = requires(const B& ball) {
  { ball.type } -> std::convertible_to<BallType>;
};

namespace Corvane {

class Utils {
 public:
  // One of the five colours.
  static constexpr bool IsNormalBall(BallType type) {
    return type >= BallType::Sphere1 && type <= BallType::Sphere5;
  }
  static constexpr bool IsSpecialBall(BallType type) {
    return type == BallType::MultiColor || type == BallType::Bomb || type == BallType::Color ||
           type == BallType::Hidden;
  }
  template <HasBallType B>
  static bool IsNormalBall(const B& sphere) {
    return IsNormalBall(static_cast<BallType>(sphere.type));
  }
  template <HasBallType B>
  static bool IsSpecialBall(const B& sphere) {
    return IsSpecialBall(static_cast<BallType>(sphere.type));
  }
};

}  // namespace Corvane

}  // namespace zindra
