#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

// A kind that is no component: GetComponent must find it by a cross cast.
class Tappable {
 public:
  virtual ~Tappable() = default;
  int taps = 0;
};

class Shape : public Component {};
class Circle : public Shape, public Tappable {};
class Square : public Shape {};

// Adds a component of its own object from Awake, the way Require-style helpers do.
class AddsSquareOnAwake : public Component {
 public:
  void Awake() override { gameObject().AddComponent<Square>(); }
};

// Asks about its object while it is being destroyed.
class AsksOnDestroy : public Component {
 public:
  Square** seen = nullptr;
  void OnDestroy() override { *seen = GetComponent<Square>(); }
};

// GetComponent answers are remembered per object: every change to the object's
// components must show in the next answer, asked before or after.
TEST(ComponentLookup, AnswersFollowEveryChangeOfTheComponents) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("obj");
  EXPECT_EQ(obj.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(obj.GetComponent<Tappable>(), nullptr);

  Circle& circle = obj.AddComponent<Circle>();
  EXPECT_EQ(obj.GetComponent<Shape>(), &circle) << "added after a miss was remembered";
  EXPECT_EQ(obj.GetComponent<Tappable>(), static_cast<Tappable*>(&circle)) << "cross cast to a non-component kind";
  EXPECT_EQ(obj.GetComponent<Square>(), nullptr);

  Square& square = obj.AddComponent<Square>();
  EXPECT_EQ(obj.GetComponent<Shape>(), &circle) << "the first in order, not the newest";
  EXPECT_EQ(obj.GetComponent<Square>(), &square);
  EXPECT_EQ(obj.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));

  Destroy(circle);
  EXPECT_EQ(obj.GetComponent<Shape>(), &square) << "a component marked for destruction is skipped at once";
  EXPECT_EQ(obj.GetComponent<Tappable>(), nullptr);
  EXPECT_EQ(obj.GetComponents<Shape>(), (std::vector<Shape*>{&square}));

  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(obj.components().size(), 1u);
  EXPECT_EQ(obj.GetComponent<Shape>(), &square) << "still right after the removal";

  Destroy(square, 0.05f);
  EXPECT_EQ(obj.GetComponent<Square>(), &square) << "a delayed destruction marks nothing yet";
  for (int i = 0; i < 4; ++i) e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(obj.GetComponent<Square>(), nullptr);
  EXPECT_EQ(obj.GetComponents<Shape>(), std::vector<Shape*>{});
}

TEST(ComponentLookup, ComponentsAddedWhileWakingAreFound) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("obj");
  EXPECT_EQ(obj.GetComponent<Square>(), nullptr);
  obj.AddComponent<AddsSquareOnAwake>();
  EXPECT_NE(obj.GetComponent<Square>(), nullptr);

  // In a template the Awake calls wait for the whole tree.
  GameObject& built = e.scene().CreateObject("built");
  e.scene().BeginConstruction();
  built.AddComponent<AddsSquareOnAwake>();
  EXPECT_EQ(built.GetComponent<Square>(), nullptr);
  e.scene().EndConstruction();
  EXPECT_NE(built.GetComponent<Square>(), nullptr);
}

TEST(ComponentLookup, SweptObjectsAndReusedAddressesAreNotConfused) {
  Engine e;
  Square* seenAtDestroy = nullptr;
  GameObject& doomed = e.scene().CreateObject("doomed");
  Square& square = doomed.AddComponent<Square>();
  doomed.AddComponent<AsksOnDestroy>().seen = &seenAtDestroy;
  EXPECT_EQ(doomed.GetComponent<Square>(), &square);
  Destroy(doomed);
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(seenAtDestroy, &square) << "siblings stay readable in OnDestroy";

  // New objects (possibly at the freed addresses) start with nothing remembered.
  for (int i = 0; i < 8; ++i) {
    GameObject& fresh = e.scene().CreateObject("fresh");
    EXPECT_EQ(fresh.GetComponent<Square>(), nullptr);
    EXPECT_EQ(fresh.GetComponent<AsksOnDestroy>(), nullptr);
    Destroy(fresh);
    e.Iterate(Engine::kHeadlessFrame);
  }
}

// The scene indexes a kind the first time it is asked for; the index must follow every
// component made, destroyed or switched off after that.
TEST(ComponentLookup, SceneWideFindsFollowTheSceneAfterTheFirstQuestion) {
  Engine e;
  Scene& scene = e.scene();
  Circle& first = scene.CreateObject("a").AddComponent<Circle>();
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&first}));
  EXPECT_EQ(scene.FindObjectOfType<Square>(), nullptr);

  Square& square = scene.CreateObject("b").AddComponent<Square>();
  Circle& second = scene.CreateObject("c").AddComponent<Circle>();
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&first, &square, &second})) << "in creation order";
  EXPECT_EQ(scene.FindObjectOfType<Square>(), &square);
  EXPECT_EQ(scene.FindObjectsOfType<Tappable>(), (std::vector<Tappable*>{&first, &second})) << "a non-component kind";

  second.gameObject().SetActive(false);
  Destroy(first);
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&square})) << "marked and inactive are skipped";
  e.Iterate(Engine::kHeadlessFrame);
  Destroy(square);
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(scene.FindObjectOfType<Square>(), nullptr) << "swept";
  second.gameObject().SetActive(true);
  EXPECT_EQ(scene.FindObjectsOfType<Tappable>(), (std::vector<Tappable*>{&second}));

  scene.Unload(false);
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), std::vector<Shape*>{});
  Square& fresh = scene.CreateObject("d").AddComponent<Square>();
  EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&fresh})) << "after an unload";
}

}  // namespace
}  // namespace engine
