/*
 * Checks how ball kinds are sorted into normal and special and how they convert to and from their
 * names. The table lists every kind with both answers, and the two answers are independent:
 * Pusher, Trace and Black, for instance, are neither normal nor special.
 */
#include <gtest/gtest.h>

#include "game/core/ball_types.h"

namespace zindra {
namespace {

struct FakeBall {
  BallType type;
};

TEST(BallTypes, NormalAndSpecialClassificationOfEveryKind) {
  struct Case {
    BallType type;
    bool normal;
    bool special;
  };
  const Case cases[] = {
      {BallType::Sphere1, true, false},     {BallType::Sphere2, true, false}, {BallType::Sphere3, true, false},
      {BallType::Sphere4, true, false},     {BallType::Sphere5, true, false}, {BallType::Pusher, false, false},
      {BallType::MultiColor, false, true},  {BallType::Bomb, false, true},    {BallType::Trace, false, false},
      {BallType::Color, false, true},       {BallType::Hidden, false, true},  {BallType::Black, false, false},
      {BallType::Convat, false, false},     {BallType::BanhSet, false, false}, {BallType::Conso, false, false},
  };
  // A kind added to the enum and to kBallTypeCount fails here until it gets a row in the table.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kBallTypeCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(BallTypeName(c.type)));
    EXPECT_EQ(Corvane::Utils::IsNormalBall(c.type), c.normal);
    EXPECT_EQ(Corvane::Utils::IsSpecialBall(c.type), c.special);
    // The ball overloads look at nothing but the ball's type.
    EXPECT_EQ(Corvane::Utils::IsNormalBall(FakeBall{c.type}), c.normal);
    EXPECT_EQ(Corvane::Utils::IsSpecialBall(FakeBall{c.type}), c.special);
  }
}

TEST(BallTypes, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i < kBallTypeCount; ++i) {
    auto type = static_cast<BallType>(i);
    EXPECT_EQ(ParseBallType(BallTypeName(type)), type);
  }
  EXPECT_EQ(ParseBallType("Hidden"), BallType::Hidden);
  // Matching is case-sensitive, and a failed parse gives an empty result instead of a fallback
  // kind.
  EXPECT_FALSE(ParseBallType("hidden"));
  EXPECT_FALSE(ParseBallType(""));
  EXPECT_EQ(BallTypeName(static_cast<BallType>(99)), "?");
}

}  // namespace
}  // namespace zindra
