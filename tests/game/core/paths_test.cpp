#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "game/core/ball_types.h"
#include "game/core/paths.h"

namespace zindra {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PathSmoothing, TwoNodesGiveTwentyEvenWaypointsEndingOnTheSecondNode) {
  std::vector<Vec3> w = SmoothPath({{0, 0, 0}, {10, 0, 0}});
  ASSERT_EQ(w.size(), 20u);
  for (size_t i = 0; i < w.size(); ++i) ExpectNear(w[i], {0.5f * static_cast<float>(i + 1), 0, 0});
  EXPECT_EQ(w.back(), (Vec3{10, 0, 0}));
}

// Values worked out by hand from the spline formula. Nodes (0,0) (1,1) (2,0): control points
// (-1,-1) (0,0) (1,1) (2,0) (3,-1), 25 samples over two sections.
TEST(PathSmoothing, MatchesTheSplineAtHandComputedPoints) {
  std::vector<Vec3> w = SmoothPath({{0, 0}, {1, 1}, {2, 0}});
  ASSERT_EQ(w.size(), 25u);
  ExpectNear(w[4], {0.4f, 0.496f, 0});        // t = 0.2: section 0, u = 0.4
  ExpectNear(w[11], {0.96f, 0.996864f, 0});   // t = 0.48: section 0, u = 0.96
  ExpectNear(w[14], {1.2f, 0.928f, 0});       // t = 0.6: section 1, u = 0.2
  EXPECT_EQ(w.back(), (Vec3{2, 0, 0}));
}

TEST(PathSmoothing, AClosedPathUsesItsOwnNodesAsOuterControlPoints) {
  // Closed: the first section starts toward the last edge's direction, so it dips below y = 0.
  std::vector<Vec3> w = SmoothPath({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  ASSERT_EQ(w.size(), 35u);
  ExpectNear(w[0], {0.075242f, -0.050612f, 0});
  EXPECT_EQ(w.back(), (Vec3{0, 0, 0}));
}

TEST(PathSmoothing, DegenerateNodeLists) {
  EXPECT_TRUE(SmoothPath({}).empty());
  EXPECT_EQ(SmoothPath({{1, 2, 3}}), (std::vector<Vec3>{{1, 2, 3}}));
  // Two equal nodes count as closed; every sample is that point.
  for (Vec3 p : SmoothPath({{1, 1}, {1, 1}})) ExpectNear(p, {1, 1, 0});
}

// Unit segments along x: waypoints 0..3 at x = 0, 1, 2, 3.
const WaypointPath kLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}});

TEST(PathWalk, PointAtADistanceForwardAndBackward) {
  struct Case {
    float markerX;
    int pathMarker;
    int side;
    float distance;
    std::optional<float> x;  // no value: the walk leaves the path
    int index;
  };
  const Case cases[] = {
      {0.5f, 0, 1, 0, 0.5f, 0},       {0.5f, 0, 1, 0.3f, 0.8f, 0},  {0.5f, 0, 1, 1.0f, 1.5f, 1},
      {0.5f, 0, 1, 2.5f, 3.0f, 2},    {0.5f, 0, 1, 2.6f, {}, 0},    {2.5f, 2, 1, 0.6f, {}, 0},
      {0.5f, 0, 0, 0.3f, 0.8f, 0},    {0.5f, 0, 2, 0.3f, 0.8f, 0},  // any side but -1 is forward
      {2.5f, 2, -1, 0, 2.5f, 2},      {2.5f, 2, -1, 0.5f, 2.0f, 2}, {2.5f, 2, -1, 2.0f, 0.5f, 0},
      {2.5f, 2, -1, 2.5f, 0.0f, 0},   {0.5f, 0, -1, 0.6f, {}, 0},   {2.5f, 2, -1, 2.6f, {}, 0},
      {0.5f, 0, 1, -0.3f, 0.2f, 0},   {2.5f, 2, -1, -0.4f, 2.9f, 2},  // a negative distance walks back
      {0.5f, -1, 1, 0.1f, {}, 0},     {2.5f, 3, -1, 0.1f, {}, 0},   {0.5f, 9, 1, 0.1f, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "marker " << c.markerX << " on " << c.pathMarker << " side " << c.side
                                    << " distance " << c.distance);
    int pathIndex = 77;
    std::optional<Vec3> p = kLine.GetPosition({c.markerX, 0}, c.pathMarker, c.side, c.distance, pathIndex);
    if (!c.x) {
      EXPECT_FALSE(p);
      EXPECT_EQ(pathIndex, 77);  // untouched when there is no point
      continue;
    }
    ASSERT_TRUE(p);
    ExpectNear(*p, {*c.x, 0, 0});
    EXPECT_EQ(pathIndex, c.index);
  }
}

TEST(PathWalk, CoincidentWaypointsGiveTheWaypointItself) {
  WaypointPath path({{0, 0}, {1, 0}, {1, 0}, {2, 0}});
  int pathIndex = 0;
  // The marker is off the zero-length segment 1; moving "along" it is no move at all.
  std::optional<Vec3> p = path.GetPosition({0.8f, 0}, 1, 1, 0.1f, pathIndex);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Vec3{1, 0, 0}));
  EXPECT_EQ(pathIndex, 1);
  p = path.GetPosition({0.5f, 0}, 0, 1, 0.9f, pathIndex);
  ASSERT_TRUE(p);
  ExpectNear(*p, {1.4f, 0, 0});
  EXPECT_EQ(pathIndex, 2);
}

TEST(PathWalk, EmptyAndSingleWaypointPathsHaveNoPoints) {
  int pathIndex = 0;
  EXPECT_FALSE(WaypointPath().GetPosition({}, 0, 1, 0, pathIndex));
  EXPECT_FALSE(WaypointPath({{1, 1}}).GetPosition({1, 1}, 0, -1, 0, pathIndex));
}

TEST(PathDistances, MeasuredOnTheWaypoints) {
  EXPECT_FLOAT_EQ(kLine.SegmentLength(1), 1);
  EXPECT_FLOAT_EQ(kLine.SegmentLength(3), 0);
  EXPECT_FLOAT_EQ(kLine.Length(), 3);
  EXPECT_FLOAT_EQ(kLine.DistanceToIndex({1.25f, 0}, 1), 0.25f);
  EXPECT_FLOAT_EQ(kLine.DistanceToBegin({1.25f, 0}), 1.25f);
  // From the waypoint behind the ball, not from the ball.
  EXPECT_FLOAT_EQ(kLine.DistanceToEnd(1), 2);
  EXPECT_FLOAT_EQ(kLine.DistanceToEnd(-4), 3);
  EXPECT_FLOAT_EQ(kLine.DistanceToEnd(9), 0);
  EXPECT_EQ(kLine.Destination(1, 1), (Vec3{2, 0}));
  EXPECT_EQ(kLine.Destination(1, -1), (Vec3{1, 0}));
  EXPECT_EQ(kLine.Destination(3, 1), (Vec3{3, 0}));

  EXPECT_FLOAT_EQ(kLine.GetDistance({0.5f, 0}, 0, {2.25f, 0}, 2), 1.75f);
  EXPECT_FLOAT_EQ(kLine.GetDistance({1.2f, 0}, 1, {1.7f, 0}, 1), 0.5f);
  // b behind a's segment: only a's own offset, negated.
  EXPECT_FLOAT_EQ(kLine.GetDistance({2.3f, 0}, 2, {0.5f, 0}, 0), -0.3f);

  EXPECT_FLOAT_EQ(kLine.DistanceToLast(std::nullopt), 2147483648.0f);
  EXPECT_FLOAT_EQ(kLine.DistanceToLast(Vec3{3, 4}), 5);
}

TEST(PathDistances, TouchingBallsAreOneDiameterApartAcrossWaypoints) {
  WaypointPath path = WaypointPath::FromNodes({{-3, 1}, {4, 1}});
  for (float start : {0.1f, 0.2f, 1.3f, 3.0f}) {
    SCOPED_TRACE(start);
    int aIndex = 0;
    std::optional<Vec3> a = path.GetPosition(path[0], 0, 1, start, aIndex);
    ASSERT_TRUE(a);
    int bIndex = aIndex;
    std::optional<Vec3> b = path.GetPosition(*a, aIndex, 1, 2 * BallConstants::RADIUS, bIndex);
    ASSERT_TRUE(b);
    EXPECT_NEAR(path.GetDistance(*a, aIndex, *b, bIndex), 0.52f, 1e-5f);
    // And back again.
    int backIndex = bIndex;
    std::optional<Vec3> back = path.GetPosition(*b, bIndex, -1, 2 * BallConstants::RADIUS, backIndex);
    ASSERT_TRUE(back);
    ExpectNear(*back, *a);
  }
}

TEST(PathsComponent, SmoothsEachPathAndHoldsTheInstanceWhileAlive) {
  engine::Engine e;
  PathNodeList first = {{0, 0}, {2, 0}, {2, 2}};
  PathNodeList second = {{0, 0}, {0, -3}};
  engine::GameObject& object = InstantiatePaths(e.scene(), {first, second});
  ASSERT_EQ(Paths::instance, object.GetComponent<Paths>());
  EXPECT_TRUE(object.CompareTag("Paths"));
  EXPECT_EQ(Paths::instance->waypoints[0].points(), SmoothPath(first));
  EXPECT_EQ(Paths::instance->waypoints[1].points(), SmoothPath(second));

  // A newer path object takes over; the old one going away does not clear it.
  engine::GameObject& newer = InstantiatePaths(e.scene(), {second});
  Paths* newest = Paths::instance;
  EXPECT_EQ(newest, newer.GetComponent<Paths>());
  EXPECT_TRUE(newest->waypoints[1].empty());
  e.scene().Destroy(object);
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(Paths::instance, newest);
  e.scene().Destroy(newer);
  e.Iterate(engine::Engine::kHeadlessFrame);
  EXPECT_EQ(Paths::instance, nullptr);
}

TEST(PathsComponent, TheInstanceGoesWithTheScene) {
  {
    engine::Engine e;
    InstantiatePaths(e.scene(), {{{0, 0}, {1, 0}}});
    ASSERT_NE(Paths::instance, nullptr);
  }
  EXPECT_EQ(Paths::instance, nullptr);
}

}  // namespace
}  // namespace zindra
