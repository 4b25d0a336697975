/*
 * Puts one canvas through a run of changes and checks after each that CollectUiNodes, which goes
 * by what the canvas remembers, gives the same nodes as a UiTree made on the spot. Each comparison
 * also brings the remembered list up to date, so the next change has a current list to make stale.
 * Drawn() is compared with orders written out by hand, since two walks that agree could still both
 * be wrong. The engine, canvas and root belong to the fixture, which gtest makes anew for each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// A canvas walks its remembered list of elements; after every change to the shape of its
// tree the walk must be the one worked out from scratch: the same graphics in the same
// order, laid out alike.
class UiTreeTest : public ::testing::Test {
 protected:
  // The UiImage is what puts the element in the walk: nodes are listed by graphic, so an element
  // without one would not show in Drawn().
  GameObject& Image(Transform& parent, const std::string& name, Vec2 centre) {
    RectTransform& rt = Ui::MakeElement(parent, name, {40, 30});
    rt.SetAnchor({0, 0}, {0.5f, 0.5f}, {40, 30});
    rt.anchoredPosition = centre;
    rt.gameObject().AddComponent<UiImage>();
    return rt.gameObject();
  }

  // `scratch` starts with nothing remembered, so its walk can only come from the tree as it stands
  // now. `what` names the change in a failure message.
  void ExpectSameAsFreshWalk(const std::string& what) {
    std::vector<UiNode> remembered, fresh;
    CollectUiNodes(canvas, remembered);
    UiTree scratch;
    scratch.Collect(canvas, fresh);
    // A fatal failure leaves this helper before the loop could index past the shorter list; the
    // test that called it goes on.
    ASSERT_EQ(remembered.size(), fresh.size()) << what;
    for (size_t i = 0; i < fresh.size(); ++i) {
      SCOPED_TRACE(what + ", node " + std::to_string(i));
      const UiNode &r = remembered[i], &f = fresh[i];
      // Both walks visit the same live objects, so graphics are compared by address, and positions
      // exactly, with no tolerance.
      EXPECT_EQ(r.graphic, f.graphic);
      EXPECT_EQ(r.rect.x, f.rect.x);
      EXPECT_EQ(r.rect.width, f.rect.width);
      EXPECT_EQ(r.toCanvas.tx, f.toCanvas.tx);
      EXPECT_EQ(r.toCanvas.ty, f.toCanvas.ty);
      EXPECT_EQ(r.toCanvas.a, f.toCanvas.a);
      EXPECT_EQ(r.clip.has_value(), f.clip.has_value());
      // A clip on one side only was reported by the line above; reading an empty optional here
      // would be undefined.
      if (r.clip && f.clip) {
        EXPECT_EQ(r.clip->x, f.clip->x);
        EXPECT_EQ(r.clip->width, f.clip->width);
      }
      EXPECT_EQ(r.alpha, f.alpha);
      EXPECT_EQ(r.blocksRaycasts, f.blocksRaycasts);
    }
  }
  // Names in walk order, taken from the remembered walk and not from a fresh one.
  std::vector<std::string> Drawn() {
    std::vector<UiNode> nodes;
    CollectUiNodes(canvas, nodes);
    std::vector<std::string> names;
    for (const UiNode& n : nodes) names.push_back(n.graphic->gameObject().name());
    return names;
  }

  // Order matters: the canvas is made in this engine's scene and root is taken from the canvas,
  // and members are initialised in the order they are declared.
  Engine e;
  Canvas& canvas = Ui::MakeCanvas(e.scene(), "Canvas");
  Transform& root = canvas.transform();
};

TEST_F(UiTreeTest, TheRememberedWalkFollowsEveryChangeOfShape) {
  GameObject& a = Image(root, "a", {100, 100});
  GameObject& a1 = Image(a.transform(), "a1", {10, 10});
  GameObject& b = Image(root, "b", {300, 300});
  // This first walk gives the canvas a list to remember; without it the next change would have
  // nothing stale to expose.
  ExpectSameAsFreshWalk("built");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "a1", "b"}));

  GameObject& c = Image(root, "c", {500, 500});
  ExpectSameAsFreshWalk("an element added");
  // Takes a1 out along with its parent, which leaves b and c.
  a.SetActive(false);
  ExpectSameAsFreshWalk("an element deactivated");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "c"}));
  a.SetActive(true);
  ExpectSameAsFreshWalk("reactivated");
  // b becomes a child of a1, and a parent comes before its children, so b now precedes c.
  b.transform().SetParent(&a1.transform(), false);
  ExpectSameAsFreshWalk("moved under another element");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "a1", "b", "c"}));
  c.transform().SetAsFirstSibling();
  ExpectSameAsFreshWalk("siblings reordered");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"c", "a", "a1", "b"}));

  a.AddComponent<CanvasGroup>().alpha = 0.5f;
  ExpectSameAsFreshWalk("a canvas group added");
  a1.AddComponent<RectMask>();
  ExpectSameAsFreshWalk("a mask added");
  // This object has a plain transform. The walk must go through it to reach the image below, and
  // its offset of 50, 60 counts in the compared toCanvas.
  GameObject& plain = e.scene().CreateObject("plain", &root);
  plain.transform().SetLocalPosition({50, 60, 0});
  Image(plain.transform(), "under plain", {1, 2});
  ExpectSameAsFreshWalk("an element under an object without a rectangle");

  // Only the graphic goes, and at once, before the frame that removes it; a1 itself stays, so its
  // child b is still drawn.
  Destroy(*a1.GetComponent<UiImage>());
  ExpectSameAsFreshWalk("a graphic marked for destruction");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"c", "a", "b", "under plain"}));
  e.Iterate(Engine::kHeadlessFrame);
  ExpectSameAsFreshWalk("the graphic removed");
  // Takes a1 and b, which are below it, out of the walk as well.
  Destroy(a);
  ExpectSameAsFreshWalk("an element marked for destruction");
  e.Iterate(Engine::kHeadlessFrame);
  ExpectSameAsFreshWalk("the element removed");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"c", "under plain"}));

  c.AddComponent<Canvas>();
  ExpectSameAsFreshWalk("an element made a canvas of its own");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"under plain"}));
}

TEST_F(UiTreeTest, AnElementMovedToAnotherCanvasLeavesOneWalkForTheOther) {
  Canvas& other = Ui::MakeCanvas(e.scene(), "Other");
  GameObject& a = Image(root, "a", {100, 100});
  Image(other.transform(), "b", {100, 100});
  std::vector<UiNode> nodes;
  // Both canvases have walked before the move, so both hold a list that the move must make stale.
  CollectUiNodes(other, nodes);
  ExpectSameAsFreshWalk("built");
  a.transform().SetParent(&other.transform(), false);
  EXPECT_EQ(Drawn(), std::vector<std::string>{}) << "gone from the canvas it left";
  nodes.clear();
  CollectUiNodes(other, nodes);
  ASSERT_EQ(nodes.size(), 2u) << "found by the canvas it joined";
  // The moved element comes after b, which was there first.
  EXPECT_EQ(nodes[1].graphic->gameObject().name(), "a");
}

TEST_F(UiTreeTest, ACanvasMovedIntoAnotherTreeFollowsThatTree) {
  Image(root, "a", {100, 100});
  ExpectSameAsFreshWalk("built");
  GameObject& holder = e.scene().CreateObject("holder");
  // The canvas's own transform was the top of its tree until here; now `holder` is.
  root.SetParent(&holder.transform(), false);
  ExpectSameAsFreshWalk("under a new root");
  // A change deep in the new tree reaches its root, not the old one.
  Image(root, "b", {200, 200});
  ExpectSameAsFreshWalk("an element added under the new root");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace engine
