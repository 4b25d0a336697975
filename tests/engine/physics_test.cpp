/*
 * Checks trigger contacts and overlap queries by running a headless engine and comparing what
 * components were told. Body builds an object with one collider and a TriggerRecorder, and the
 * recorders of a test write to one shared log, so the log also shows the order of calls across
 * objects. Contacts are found while the engine runs, so a move, a disabling or a destruction shows
 * in the log only after RunFrames. The query tests instead ask the physics directly and compare
 * names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Log = std::vector<std::string>;

// Writes "self enter other" / "self exit other" lines.
class TriggerRecorder : public engine::Component {
 public:
  explicit TriggerRecorder(Log& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { log_.push_back(gameObject().name() + " enter " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { log_.push_back(gameObject().name() + " exit " + other.gameObject().name()); }

 private:
  // Not owned. Many tests declare the log after the engine, so it is destroyed first; that depends
  // on shutdown delivering no exits, which ShutdownDeliversNothingEvenWithEndsPending checks.
  Log& log_;
};

// Runs an action once, in its first Update: after the frame's fixed steps, before its sweep.
class RunInUpdate : public engine::Component {
 public:
  explicit RunInUpdate(std::function<void()> action) : action_(std::move(action)) {}
  void Update() override {
    // The member is emptied before the action is called, so later Updates find nothing to run.
    if (action_) std::exchange(action_, nullptr)();
  }

 private:
  std::function<void()> action_;
};

struct TestShape {
  bool box;
  Vec2 dims;  // radius in x for circles, size for boxes
};
// The radius travels in x and y stays 0; AddShape reads only x when box is false.
constexpr TestShape Circle(float r) { return {false, {r, 0}}; }
constexpr TestShape Box(float w, float h) { return {true, {w, h}}; }

Collider& AddShape(GameObject& o, TestShape s) {
  if (s.box) return o.AddComponent<BoxCollider>(s.dims);
  return o.AddComponent<CircleCollider>(s.dims.x);
}

// The returned reference points to an object held by the scene, so it must not be used once that
// object has been destroyed and swept.
GameObject& Body(Engine& e, Log& log, const std::string& name, Vec3 position, TestShape shape) {
  GameObject& o = e.scene().CreateObject(name);
  o.transform().SetPosition(position);
  AddShape(o, shape);
  o.AddComponent<TriggerRecorder>(log);
  return o;
}

// A few frames hold at least one fixed step (0.02 s against 1/60 s frames).
void RunFrames(Engine& e, int frames = 3) {
  // The default three frames are 0.05 s, which is two whole fixed steps of 0.02 s.
  for (int i = 0; i < frames; ++i) e.Iterate(Engine::kHeadlessFrame);
}

// A stays at the origin with scale 1; the two positions and the scale belong to B.
struct ContactCase {
  const char* name;
  TestShape a, b;
  float bScale;
  Vec3 bOverlapping, bApart;
};

class TriggerContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(TriggerContact, BeginsWhenShapesOverlapAndEndsWhenTheyPart) {
  const ContactCase& c = GetParam();
  Engine e;
  Log log;
  Body(e, log, "A", {0, 0}, c.a);
  GameObject& b = Body(e, log, "B", c.bApart, c.b);
  // Set after the collider was added, so the contact test has to use the current scale and not the
  // one at creation.
  b.transform().SetLocalScale(c.bScale);
  RunFrames(e);
  EXPECT_TRUE(log.empty());

  b.transform().SetPosition(c.bOverlapping);
  RunFrames(e);
  // A was created first and is told first; both sides hear of the contact.
  EXPECT_EQ(log, (Log{"A enter B", "B enter A"}));

  RunFrames(e);  // staying in contact is not news
  b.transform().SetPosition(c.bApart);
  RunFrames(e);
  // The log was not cleared, so this also shows that the frames spent in contact added no line.
  EXPECT_EQ(log, (Log{"A enter B", "B enter A", "A exit B", "B exit A"}));
}

// In CircleBox the box's near corner lies at (0.4, 0.4), about 0.57 from the centre of a circle of
// 0.5, so they part although their bounds overlap. In ScaledBox the half width is 1.5 and contact
// ends at 1.5 + 0.5 = 2, between the tested 1.9 and 2.1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerContact,
    ::testing::Values(
        // Circles of 0.5 touching at distance 1 share no area.
        ContactCase{"CircleCircle", Circle(0.5f), Circle(0.5f), 1, {0.9f, 0}, {1.0f, 0}},
        // Bounds overlap at the box's corner, the circle does not reach it.
        ContactCase{"CircleBox", Circle(0.5f), Box(1, 1), 1, {0.9f, 0}, {0.9f, 0.9f}},
        ContactCase{"BoxBox", Box(1, 1), Box(1, 1), 1, {0.9f, 0.5f}, {1.0f, 0}},
        // Scale 2 doubles the radius to 1.
        ContactCase{"ScaledCircle", Circle(0.5f), Circle(0.5f), 2, {1.4f, 0}, {1.6f, 0}},
        ContactCase{"ScaledBox", Circle(0.5f), Box(1, 1), 3, {1.9f, 0}, {2.1f, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Triggers, PairsOverlappingAtCreationBeginOnTheFirstStepInCreationOrderAndOnlyOnce) {
  Engine e;
  Log log;
  // Spans x from -2 to 2 and so holds all three circles, which are 1.5 apart and do not touch each
  // other.
  Body(e, log, "T", {0, 0}, Box(4, 1));
  Body(e, log, "X1", {-1.5f, 0}, Circle(0.3f));
  Body(e, log, "X2", {0, 0}, Circle(0.3f));
  Body(e, log, "X3", {1.5f, 0}, Circle(0.3f));
  EXPECT_TRUE(log.empty());
  // Ten frames hold eight fixed steps, so a pair reported again on a later step would lengthen the
  // log.
  RunFrames(e, 10);
  EXPECT_EQ(log, (Log{"T enter X1", "X1 enter T", "T enter X2", "X2 enter T", "T enter X3", "X3 enter T"}));
}

TEST(Triggers, CollidersOnOneObjectNeverContactButAChildDoes) {
  Engine e;
  Log log;
  GameObject& parent = Body(e, log, "P", {0, 0}, Circle(1));
  parent.AddComponent<BoxCollider>(Vec2{1, 1});
  RunFrames(e);
  EXPECT_TRUE(log.empty());

  GameObject& child = e.scene().CreateObject("C", &parent.transform());
  child.AddComponent<CircleCollider>(0.2f);
  child.AddComponent<TriggerRecorder>(log);
  RunFrames(e);
  // The parent's two colliders both touch the child.
  EXPECT_EQ(log, (Log{"P enter C", "C enter P", "P enter C", "C enter P"}));
}

enum class Leave { DisableCollider, DeactivateObject, DestroyCollider, DestroyObject };
enum class When { BetweenFrames, InUpdate };

struct LeaveCase {
  const char* name;
  Leave how;
  When when;
};

class LeavingDuringContact : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingDuringContact, TheSurvivorHearsExactlyOneExitAndTheLeaverNothing) {
  const LeaveCase& c = GetParam();
  Engine e;
  Log log;
  Body(e, log, "A", {0, 0}, Circle(0.5f));
  GameObject& b = Body(e, log, "B", {0.5f, 0}, Circle(0.5f));
  RunFrames(e);
  ASSERT_EQ(log.size(), 2u);
  log.clear();

  // Fetched while the collider surely exists. After the leave it is used again only in the two
  // cases that do not destroy it.
  Collider& bCollider = *b.GetComponent<Collider>();
  auto leave = [&] {
    switch (c.how) {
      case Leave::DisableCollider: bCollider.SetEnabled(false); break;
      case Leave::DeactivateObject: b.SetActive(false); break;
      case Leave::DestroyCollider: engine::Destroy(bCollider); break;
      case Leave::DestroyObject: engine::Destroy(b); break;
    }
  };
  if (c.when == When::BetweenFrames) {
    leave();
  } else {
    // The lambda captures locals by reference, which works because the driver runs it inside
    // RunFrames below.
    e.scene().CreateObject("driver").AddComponent<RunInUpdate>(leave);
  }
  RunFrames(e, 6);
  EXPECT_EQ(log, (Log{"A exit B"}));

  // Only these two ways can be undone. Both switches are turned on because either one may be the
  // one that was off; the contact must then begin afresh for both sides.
  if (c.how == Leave::DisableCollider || c.how == Leave::DeactivateObject) {
    log.clear();
    bCollider.SetEnabled(true);
    b.SetActive(true);
    RunFrames(e);
    EXPECT_EQ(log, (Log{"A enter B", "B enter A"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingDuringContact,
    ::testing::Values(LeaveCase{"DisableColliderBetweenFrames", Leave::DisableCollider, When::BetweenFrames},
                      LeaveCase{"DisableColliderInUpdate", Leave::DisableCollider, When::InUpdate},
                      LeaveCase{"DeactivateObjectBetweenFrames", Leave::DeactivateObject, When::BetweenFrames},
                      LeaveCase{"DeactivateObjectInUpdate", Leave::DeactivateObject, When::InUpdate},
                      LeaveCase{"DestroyColliderBetweenFrames", Leave::DestroyCollider, When::BetweenFrames},
                      LeaveCase{"DestroyColliderInUpdate", Leave::DestroyCollider, When::InUpdate},
                      LeaveCase{"DestroyObjectBetweenFrames", Leave::DestroyObject, When::BetweenFrames},
                      LeaveCase{"DestroyObjectInUpdate", Leave::DestroyObject, When::InUpdate}),
    [](const auto& p) { return std::string(p.param.name); });

// Destroys whatever it touches and puts a fresh collider in its place.
class Replacer : public engine::Component {
 public:
  explicit Replacer(Log& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    // A also meets the bystander and the spawned object; without this check it would destroy those
    // too, and each spawn would lead to another.
    if (other.gameObject().name() != "Victim") return;
    // Destruction is not immediate: the next line still reads the object's position through the
    // same collider.
    engine::Destroy(other.gameObject());
    Body(Engine::Get(), log_, "Spawn", other.transform().position(), Circle(0.5f));
  }

 private:
  Log& log_;
};

TEST(Triggers, AHandlerMayDestroyTheOtherObjectAndCreateANewCollider) {
  Engine e;
  Log log;
  GameObject& a = Body(e, log, "A", {0, 0}, Circle(0.5f));
  // Added after A's recorder; the expected log has A's own line for the victim ahead of anything
  // the replacement causes.
  a.AddComponent<Replacer>(log);
  Body(e, log, "Victim", {0.2f, 0}, Circle(0.5f));
  // Later in the same dispatch: must still be told, and stay consistent.
  Body(e, log, "Bystander", {-0.2f, 0}, Circle(0.5f));
  RunFrames(e, 6);
  // Once destroyed, the victim is news to nobody: it hears nothing, and the bystander
  // overlapping it never hears of it.
  EXPECT_EQ(log, (Log{"A enter Victim", "A enter Bystander", "Bystander enter A", "A exit Victim",
                      "A enter Spawn", "Spawn enter A", "Bystander enter Spawn", "Spawn enter Bystander"}));
}

TEST(Triggers, ShutdownDeliversNothingEvenWithEndsPending) {
  Log log;
  {
    Engine e;
    Body(e, log, "A", {0, 0}, Circle(0.5f));
    GameObject& b = Body(e, log, "B", {0.5f, 0}, Circle(0.5f));
    // 0.6 from A, so in contact, but 1.1 from B, just beyond the two radii. Two contacts make the
    // four lines below.
    Body(e, log, "C", {-0.6f, 0}, Circle(0.5f));
    RunFrames(e);
    ASSERT_EQ(log.size(), 4u);
    // No frame follows, so the end of the contact between A and B is still undelivered when the
    // engine is destroyed.
    b.GetComponent<Collider>()->SetEnabled(false);
  }
  EXPECT_EQ(log.size(), 4u);
}

// The grid must find exactly the pairs an all-against-all test finds, whatever the cell
// size, including bodies far outside the crowd.
TEST(Triggers, GridFindsTheSamePairsAsTestingEveryPair) {
  // The cells range from smaller than most shapes to larger than the whole 10 by 10 crowd.
  for (float cell : {0.1f, 1.0f, 50.0f}) {
    SCOPED_TRACE(cell);
    Engine e;
    e.physics().SetCellSize(cell);
    // The fixed seed gives each cell size the same bodies.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(0, 10), size(0.05f, 0.8f);
    Log log;
    std::vector<Collider*> colliders;
    for (int i = 0; i < 300; ++i) {
      TestShape shape = i % 3 == 0 ? Box(size(rng) * 2, size(rng)) : Circle(size(rng));
      // One body lies a million units away, to check cell positions far from the origin.
      Vec3 at = i == 17 ? Vec3{1e6f, -1e6f} : Vec3{coord(rng), coord(rng)};
      colliders.push_back(Body(e, log, std::to_string(i), at, shape).GetComponent<Collider>());
    }
    RunFrames(e);

    std::set<std::string> expected;
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = 0; j < colliders.size(); ++j)
        if (i != j && engine::Overlap(colliders[i]->WorldShape(), colliders[j]->WorldShape()))
          expected.insert(std::to_string(i) + " enter " + std::to_string(j));
    // Keeps the comparison from passing on a nearly empty set.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(std::set<std::string>(log.begin(), log.end()), expected);
    EXPECT_EQ(log.size(), expected.size()) << "a pair was reported twice";
  }
}

// A lower z is nearer the front, and at equal z the newer object comes first. The hidden box has
// the lowest z of all, so it would head the list if disabled colliders were not left out.
TEST(Queries, OverlapPointListsEnabledCollidersTopmostFirst) {
  Engine e;
  Log log;
  auto at = [&](const char* name, float z) -> GameObject& { return Body(e, log, name, {0, 0, z}, Box(2, 2)); };
  at("back", 0);
  at("front", -1);
  at("front newer", -1);
  at("hidden", -5).GetComponent<Collider>()->SetEnabled(false);
  Body(e, log, "far", {5, 0}, Circle(1));
  Body(e, log, "round", {1.6f, 1.6f}, Circle(0.5f));

  std::vector<std::string> names;
  for (Collider* c : e.physics().OverlapPoint({0.9f, 0.9f})) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"front newer", "front", "back"}));

  names.clear();
  for (Collider* c : e.physics().OverlapCircle({1.1f, 1.1f}, 0.3f)) names.push_back(c->gameObject().name());
  // OverlapCircle answers in creation order, not topmost first. The round collider is about 0.71
  // away, within 0.5 + 0.3, while the point query above missed it at about 0.99.
  EXPECT_EQ(names, (std::vector<std::string>{"back", "front", "front newer", "round"}));
}

}  // namespace
