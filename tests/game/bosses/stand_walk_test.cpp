// The order in which bosses on stands visit their stands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bosses/stand_walk.h"

namespace zindra {
namespace {

TEST(StandWalk, BackAndForthOverTheFirstThreeStands) {
  struct Case {
    int stands;
    std::vector<int> visits;  // from stand 0 on
  } cases[] = {
      {3, {0, 1, 2, 1, 0, 1, 2, 1, 0}},
      {2, {0, 1, 0, 1, 0}},
      {1, {0, 0, 0}},
      // Stands after the third are never visited.
      {5, {0, 1, 2, 1, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stands) + " stands");
    bool forward = true;
    std::vector<int> visits{0};
    while (visits.size() < c.visits.size()) visits.push_back(NextStandBackAndForth(visits.back(), c.stands, forward));
    EXPECT_EQ(visits, c.visits);
  }
}

TEST(StandWalk, InACycleOverAllStands) {
  std::vector<int> visits{0};
  while (visits.size() < 9) visits.push_back(NextStandInCycle(visits.back(), 4));
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
  EXPECT_EQ(NextStandInCycle(0, 1), 0);
}

}  // namespace
}  // namespace zindra
