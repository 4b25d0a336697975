#include <gtest/gtest.h>

#include <vector>

#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using test::BallScene;

// Every link is mirrored (a.leader == b exactly when b.follower == a) over the given balls.
void ExpectLinksMirrored(const std::vector<Sphere*>& balls) {
  for (Sphere* a : balls) {
    if (Sphere* b = a->Leader()) {
      EXPECT_EQ(b->Follower(), a) << "leader of " << a->gameObject().name();
    }
    if (Sphere* b = a->Follower()) {
      EXPECT_EQ(b->Leader(), a) << "follower of " << a->gameObject().name();
    }
  }
}

TEST(SphereLinks, SettersMirrorAndCutsClearBothSides) {
  BallScene scene;
  std::vector<Sphere*> g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Sphere3, BallType::Sphere4}, 6);
  ExpectLinksMirrored(g);
  EXPECT_EQ(g[3]->GetHead(), g[0]);
  EXPECT_EQ(g[0]->GetTail(), g[3]);

  // SetFollower links the other way round just the same.
  Sphere& extra = scene.Add(BallType::Sphere5, 6 - 4 * BallScene::D);
  g[3]->SetFollower(&extra);
  EXPECT_EQ(extra.Leader(), g[3]);
  g.push_back(&extra);
  ExpectLinksMirrored(g);

  // Cutting behind the second ball makes two groups.
  g[1]->OnCut();
  EXPECT_EQ(g[1]->Follower(), nullptr);
  EXPECT_TRUE(g[2]->IsHeader());
  EXPECT_EQ(g[4]->GetHead(), g[2]);
  ExpectLinksMirrored(g);

  // Removing a middle ball unlinks both neighbours but leaves its own links for whoever
  // still needs to know where it stood.
  g[3]->OnRemove();
  EXPECT_EQ(g[2]->Follower(), nullptr);
  EXPECT_TRUE(g[4]->IsHeader());
  EXPECT_EQ(g[3]->Leader(), g[2]);
  ExpectLinksMirrored({g[0], g[1], g[2], g[4]});
}

TEST(SphereLinks, RemovingAPushingHeadHandsThePushOn) {
  BallScene scene;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2}, 6);
  g[0]->pushing = true;
  g[0]->MyDestroy();
  EXPECT_TRUE(g[1]->IsHeader());
  EXPECT_TRUE(g[1]->pushing);
  EXPECT_EQ(g[0]->status, BallStatus::Destroyed);
  EXPECT_EQ(scene.chain->IndexOf(g[0]), -1);
}

TEST(SphereLinks, NewNeighboursSkipHiddenBallsAndPushersBehind) {
  BallScene scene;
  auto g = scene.AddGroup({BallType::Hidden, BallType::MultiColor, BallType::Pusher}, 6);
  EXPECT_EQ(g[1]->NewLeader(), nullptr);
  EXPECT_EQ(g[1]->NewFollower(), nullptr);
  EXPECT_EQ(g[2]->NewLeader(), g[1]);
}

TEST(SphereLinks, HeadArgumentsReachTheWholeGroup) {
  BallScene scene;
  auto g = scene.AddGroup({BallType::Sphere1, BallType::Sphere2, BallType::Pusher}, 6);
  g[0]->speed = 3;
  g[0]->speedBeforeBackwarding = 2;
  g[0]->pushing = true;
  g[0]->direction = -1;
  g[0]->OnHeadChanged();
  for (Sphere* s : g) {
    EXPECT_EQ(s->speed, 3);
    EXPECT_EQ(s->speedBeforeBackwarding, 2);
    EXPECT_TRUE(s->pushing);
    EXPECT_EQ(s->direction, -1);
  }
}

TEST(SphereLinks, ListNeighboursFollowTheChainOrder) {
  BallScene scene;
  Sphere& a = scene.Add(BallType::Sphere1, 8);
  Sphere& b = scene.Add(BallType::Sphere2, 5);
  EXPECT_EQ(b.GetNext(), &a);
  EXPECT_EQ(a.GetNext(), nullptr);
  EXPECT_EQ(a.GetPrevious(), &b);
  EXPECT_EQ(b.GetPrevious(), nullptr);
}

}  // namespace
}  // namespace zindra
