/*
 * Checks which balls the matching functions pick out: the run of one type around a ball, the run a
 * rainbow ball completes, and the neighbours within a given reach. The two table tests build a
 * fresh scene for each case, place the balls front to back and link each to the one ahead.
 * Returned pointers are turned into group indices, and their order counts in the comparison.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using test::BallScene;
using T = BallType;

// Indices of `balls` in `group`, in their order.
std::vector<int> IndicesIn(const std::vector<Sphere*>& group, const std::vector<Sphere*>& balls) {
  // The outer loop runs over `balls`, so the result keeps their order and {1, 0, 2, 3} stays
  // distinct from {0, 1, 2, 3}. A ball outside the group adds no index.
  std::vector<int> out;
  for (Sphere* b : balls)
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i] == b) out.push_back(static_cast<int>(i));
  return out;
}

// `pick` and `expected` are indices into `group`, front ball first. A lone ball still forms a run
// of one, while an empty list means the type forms no runs at all.
struct RunCase {
  const char* name;
  std::vector<T> group;
  int pick;
  std::vector<int> expected;
};

TEST(SphereMatching, RunsAreTheBallsOfExactlyThisTypeAroundIt) {
  const RunCase cases[] = {
      {"middle of a run", {T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere3}, 2, {1, 2, 3}},
      {"front of a run", {T::Sphere1, T::Sphere1, T::Sphere2}, 0, {0, 1}},
      {"alone", {T::Sphere1, T::Sphere2, T::Sphere1}, 1, {1}},
      {"hidden balls make runs", {T::Hidden, T::Hidden, T::Hidden, T::Sphere1}, 1, {0, 1, 2}},
      {"black balls make runs", {T::Sphere4, T::Black, T::Black, T::Black}, 3, {1, 2, 3}},
      {"a creature has none", {T::Convat, T::Convat}, 0, {}},
      {"a rainbow is its own kind", {T::Sphere1, T::MultiColor, T::Sphere1}, 0, {0}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    BallScene scene;
    std::vector<Sphere*> g;
    for (size_t i = 0; i < c.group.size(); ++i) {
      // Each ball sits one diameter behind the one before: index 2 lands at 8 - 2 * D.
      g.push_back(&scene.Add(c.group[i], 8 - static_cast<float>(i) * BallScene::D));
      if (i > 0) g[i]->SetLeader(g[i - 1]);
    }
    EXPECT_EQ(IndicesIn(g, g[static_cast<size_t>(c.pick)]->GetTheSames()), c.expected);
  }
}

struct RainbowCase {
  const char* name;
  std::vector<T> group;  // exactly one MultiColor
  // No value means there is nothing to complete, as for a rainbow on its own; it is not the same
  // as an empty run.
  std::optional<std::vector<int>> expected;
};

// The runs on both sides are taken together: one Sphere1 ahead and three Sphere2 behind a rainbow
// at index 1 give 0 to 4, and the Sphere4 at 5 stays out. With neighbours on one side only, two
// balls are enough even if their types differ.
TEST(SphereMatching, ARainbowTakesTheLongestRunItCompletes) {
  const RainbowCase cases[] = {
      {"red 2, rainbow, blue 1: both sides", {T::Sphere1, T::Sphere1, T::MultiColor, T::Sphere2, T::Sphere3}, {{0, 1, 2, 3}}},
      {"a longer run behind", {T::Sphere1, T::MultiColor, T::Sphere2, T::Sphere2, T::Sphere2, T::Sphere4}, {{0, 1, 2, 3, 4}}},
      {"at the tail: the run ahead", {T::Sphere3, T::Sphere2, T::Sphere2, T::MultiColor}, {{1, 2, 3}}},
      {"at the tail: two ahead whatever they are", {T::Sphere3, T::Sphere1, T::Sphere2, T::MultiColor}, {{1, 2, 3}}},
      {"at the head: two behind", {T::MultiColor, T::Sphere1, T::Sphere2}, {{0, 1, 2}}},
      {"at the head: the run behind", {T::MultiColor, T::Sphere1, T::Sphere1, T::Sphere1}, {{0, 1, 2, 3}}},
      {"a hidden ball ahead is no neighbour", {T::Hidden, T::MultiColor, T::Sphere1, T::Sphere2}, {{1, 2, 3}}},
      {"a pusher behind is no neighbour", {T::Sphere4, T::Sphere4, T::MultiColor, T::Pusher}, {{0, 1, 2}}},
      {"alone", {T::MultiColor}, std::nullopt},
  };
  for (const RainbowCase& c : cases) {
    SCOPED_TRACE(c.name);
    BallScene scene;
    std::vector<Sphere*> g;
    Sphere* rainbow = nullptr;
    for (size_t i = 0; i < c.group.size(); ++i) {
      g.push_back(&scene.Add(c.group[i], 8 - static_cast<float>(i) * BallScene::D));
      if (i > 0) g[i]->SetLeader(g[i - 1]);
      if (c.group[i] == T::MultiColor) rainbow = g[i];
    }
    auto run = rainbow->GetTheSamesOfMultiColor();
    // Stops the test on a mismatch, so `expected` is dereferenced below only when it holds a
    // value.
    ASSERT_EQ(run.has_value(), c.expected.has_value());
    if (run) {
      EXPECT_EQ(IndicesIn(g, *run), *c.expected);
    }
  }
}

// A boss's paint can turn a rainbow ball into a plain one; the match check once kept taking
// it for a rainbow and called itself on it without end, until the stack ran out.
TEST(SphereMatching, ARainbowPaintedOverIsCheckedAsThePlainBallItIsNow) {
  BallScene scene;
  auto g = scene.AddGroup({T::Sphere1, T::MultiColor, T::Sphere2}, 8);
  // The group is now Sphere1, Sphere3, Sphere2, which holds no run, so all three balls must
  // survive the check.
  SphereController::ChangeSphereType(*g[1], T::Sphere3);
  scene.chain->OnListSpheresChanged(*g[0], 3);
  EXPECT_EQ(scene.chain->Count(), 3);
}

TEST(SphereMatching, AroundTakesUpToTwoEachSideButNoPusherBehind) {
  BallScene scene;
  auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Pusher}, 8);
  // The order is nearest ahead first and then outwards, the ball itself, then those behind: 1, 0,
  // 2, 3. The pusher at index 4 is within reach but left out.
  EXPECT_EQ(IndicesIn(g, g[2]->GetAroundSpheres(2)), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(IndicesIn(g, g[0]->GetAroundSpheres(2)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(IndicesIn(g, g[3]->GetAroundSpheres(1)), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace zindra
