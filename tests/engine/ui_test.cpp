/*
 * Checks the UI through a real engine run one headless frame at a time: elements are built in
 * code, pointer events are pushed into the input, and the outcome is read from rects, component
 * state, event counters or recorded vertices. Points are written in canvas pixels and pass through
 * the canvas's own conversion to the screen, so layout, scaling and hit testing work together in
 * the pointer tests. The fixtures build on one another: the base one owns the engine and canvas,
 * and others add two buttons, a scroll view or a recording render device. An event pushed into the
 * input needs a frame after it before its effect can be asserted. The screen size is static state
 * shared between tests, so the base fixture puts it back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_wrap.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Compares field by field, so a failure tells which edge or size is off. The tolerance is
// absolute, in canvas pixels.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// One engine with a canvas on the portrait design screen; points are given in canvas
// pixels and pushed to the input as screen pixels.
class UiTest : public ::testing::Test {
 protected:
  // The size set here outlives the engine. A test that left a landscape screen behind would change
  // the canvas of the next one, whose points assume 720 x 1280.
  ~UiTest() override { Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight); }

  void Frame() { e.Iterate(Engine::kHeadlessFrame); }
  Vec2 ScreenAt(Vec2 canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }
  // Like MoveTo and Release, pushes one event and runs one frame, so the caller can assert on the
  // result straight away.
  void Press(Vec2 at) {
    e.input().PushPointerDown(ScreenAt(at));
    Frame();
  }
  void MoveTo(Vec2 at) {
    e.input().PushPointerMove(ScreenAt(at));
    Frame();
  }
  void Release(Vec2 at) {
    e.input().PushPointerUp(ScreenAt(at));
    Frame();
  }
  // Press and release fall in two separate frames. A test that needs both in one frame has to push
  // the events itself.
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }

  // An element centred at `centre` in its parent's coordinates from the parent's
  // bottom-left corner, with a flat image that catches the pointer.
  UiImage& Box(Transform& parent, const std::string& name, Vec2 centre, Vec2 size) {
    // The anchor is the parent's bottom-left corner and the pivot the element's middle, so
    // anchoredPosition is simply the centre measured from that corner. A 200 x 200 box at {200,
    // 200} covers 100 to 300 on both axes.
    RectTransform& rt = Ui::MakeElement(parent, name, size);
    rt.SetAnchor({0, 0}, {0.5f, 0.5f}, size);
    rt.anchoredPosition = centre;
    return rt.gameObject().AddComponent<UiImage>();
  }
  std::string HitName(Vec2 at) const {
    // Raycast gives null where nothing catches the pointer; the placeholder name lets such misses
    // be compared like other hits.
    Graphic* hit = UiSystem::Get().Raycast(ScreenAt(at));
    return hit ? hit->gameObject().name() : "(none)";
  }

  // Members are initialised in the order they are declared: the canvas is made in e's scene and
  // root is taken from the canvas. Both are references, so they are good only while the canvas
  // object lives.
  Engine e;
  Canvas& canvas = Ui::MakeCanvas(e.scene(), "Canvas");
  Transform& root = canvas.transform();
};

// --- Layout --------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // A function of the canvas size, because the same anchors must give different rects on the
  // portrait and the landscape canvas.
  std::function<Rect(float w, float h)> expected;
};

// The rule being checked: the size is the anchors' span of the parent plus sizeDelta, and the
// pivot sits at the point the pivot's fraction picks between the anchors, plus anchoredPosition.
TEST_F(UiTest, AnchorsAndPivotsPlaceTheRectOnEitherCanvasShape) {
  // First row on 720 x 1280: the size is 720 - 40 by 1280 - 60, that is 680 x 1220. The pivot is
  // at 360 - 10 = 350 and 640 - 10 = 630, so the left edge is 350 - 340 = 10 and the bottom 630 -
  // 610 = 20.
  const std::vector<LayoutCase> cases = {
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60},
       [](float w, float h) { return Rect{10, 20, w - 40, h - 60}; }},
      {"centred and offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {15, -25}, {200, 100},
       [](float w, float h) { return Rect{w / 2 + 15 - 100, h / 2 - 25 - 50, 200, 100}; }},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {8, -8}, {120, 60},
       [](float, float h) { return Rect{8, h - 8 - 60, 120, 60}; }},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 70},
       [](float w, float) { return Rect{w - 55, 5, 50, 70}; }},
      {"stretched along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80},
       [](float w, float h) { return Rect{20, h - 90, w - 40, 80}; }},
      {"pivot off-centre in a stretched column", {0.25f, 0}, {0.75f, 1}, {0, 0}, {4, 6}, {10, -20},
       [](float w, float h) { return Rect{w / 4 + 4, 6, w / 2 + 10, h - 20}; }},
  };
  // Portrait (canvas 720 x 1280) and a landscape screen scaled by width (720 x 405).
  const Vec2 screens[] = {{720, 1280}, {1280, 720}};
  for (Vec2 screen : screens) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Read straight after the resize, with no frame between: the canvas size must follow the
    // screen at once.
    const Vec2 size = canvas.size();
    for (const LayoutCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(size.x) + "x" + std::to_string(size.y));
      RectTransform& rt = Ui::MakeElement(root, c.name, {});
      rt.anchorMin = c.anchorMin;
      rt.anchorMax = c.anchorMax;
      rt.pivot = c.pivot;
      rt.anchoredPosition = c.anchoredPosition;
      rt.sizeDelta = c.sizeDelta;
      const Rect want = c.expected(size.x, size.y);
      // Asked for before a frame has run, so CanvasRect must work from the fields just set and not
      // from a layout stored earlier.
      ExpectRectNear(rt.CanvasRect(), want);
      Frame();
      // The layout is written into the Transform: its position is the pivot's.
      Vec3 p = rt.transform().position();
      // For the top-left case on the portrait canvas the rect is {8, 1212, 120, 60} and the pivot
      // {0, 1}, so the Transform stands at (8, 1272), the rect's upper left corner.
      EXPECT_NEAR(p.x, want.x + want.width * c.pivot.x, 1e-3f);
      EXPECT_NEAR(p.y, want.y + want.height * c.pivot.y, 1e-3f);
      Destroy(rt.gameObject());
      Frame();
    }
  }
}

TEST_F(UiTest, ChildrenFollowTheirParentsRectScaleAndTransformMoves) {
  RectTransform& panel = Ui::MakeElement(root, "Panel", {300, 200});
  panel.anchoredPosition = {40, 0};
  RectTransform& inner = Ui::MakeElement(panel.transform(), "Inner", {});
  inner.Stretch(10, 10, 10, 10);
  // The panel's centre is at (400, 640). Margins of 10 leave 280 x 180 of its 300 x 200, hence a
  // left edge of 400 - 140 and a bottom of 640 - 90.
  ExpectRectNear(inner.CanvasRect(), {360 + 40 - 140, 640 - 90, 280, 180});

  // A dialog animating its scale shrinks its children about its pivot.
  panel.transform().SetLocalScale(0.5f);
  // Half of 280 x 180 about (400, 640) is 140 x 90. The fields of inner have not changed; the
  // scale comes in from the parent.
  ExpectRectNear(inner.CanvasRect(), {400 - 70, 640 - 45, 140, 90});

  // Moving the Transform directly (as a movement tween does) moves the element too.
  Frame();
  // Read after a frame so that the position is the one layout has written. The move below is then
  // a difference from the layout, which is how it is told from a stale value.
  Vec3 at = inner.transform().localPosition();
  inner.transform().SetLocalPosition(at + Vec3{20, 0, 0});
  // The 20 units are in the panel's space, which is scaled by 0.5, so the rect moves by 10 canvas
  // pixels.
  ExpectRectNear(inner.CanvasRect(), {400 - 70 + 10, 640 - 45, 140, 90});
  Frame();
  // The frame takes the move into anchoredPosition, 0 before because the margins are equal.
  // Without that the next layout would put the element back.
  EXPECT_NEAR(inner.anchoredPosition.x, 20, 1e-4f);
  ExpectRectNear(inner.CanvasRect(), {400 - 70 + 10, 640 - 45, 140, 90});
}

struct ScaleCase {
  Vec2 screen;
  // 0 scales by width, 1 by height, and values between blend the two in log space.
  float match;
  float scale;
  Vec2 canvasSize;
};

// The scale is (width / 720)^(1 - match) * (height / 1280)^match, and the canvas is the screen
// divided by it. For 1280 x 720 at 0.5 the ratios are 1.778 and 0.5625; their product is 1, so the
// scale is 1 and the canvas as large as the screen.
TEST_F(UiTest, CanvasScalesTheDesignSizeToTheScreen) {
  const ScaleCase cases[] = {
      {{720, 1280}, 0, 1, {720, 1280}},
      {{1080, 1920}, 0, 1.5f, {720, 1280}},
      {{1080, 1920}, 1, 1.5f, {720, 1280}},
      {{1280, 720}, 0, 1280 / 720.0f, {720, 405}},       // landscape by width: short canvas
      {{1280, 720}, 1, 720 / 1280.0f, {2275.555f, 1280}},  // landscape by height: wide canvas
      {{1280, 720}, 0.5f, 1, {1280, 720}},                // halfway in log space
      {{1440, 2560}, 0.5f, 2, {720, 1280}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // Changed on the live canvas and read back without a frame, so the scale must not be kept from
    // the previous case.
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 1e-2f);
    // Screen y runs down from the top-left corner, canvas y up from the bottom-left.
    Vec2 topLeft = canvas.ScreenToCanvas({0, 0}), bottomRight = canvas.ScreenToCanvas(c.screen);
    // The screen's origin must land on the canvas's left edge at full height, and the opposite
    // corner on the right edge at 0, which catches a missing flip of y.
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, canvas.size().y, 1e-2f);
    EXPECT_NEAR(bottomRight.x, canvas.size().x, 1e-2f);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
  }
}

// --- Raycast -------------------------------------------------------------------------

TEST_F(UiTest, RaycastFindsTheTopmostElementThatCatchesThePointer) {
  // Boxes overlap on purpose so that each point below tests one rule. The back box covers 100 to
  // 300 on both axes, its child 150 to 250, and the later sibling x 250 to 350.
  UiImage& back = Box(root, "back", {200, 200}, {200, 200});
  Box(back.transform(), "child", {100, 100}, {100, 100});  // its parent's middle
  Box(root, "later sibling", {300, 200}, {100, 100});
  Box(root, "see-through", {200, 200}, {400, 400}).raycastTarget = false;

  Box(root, "under group", {550, 200}, {100, 100});
  RectTransform& group = Ui::MakeElement(root, "group", {720, 1280});
  // The group lies over "under group" and is drawn later. With blocksRaycasts off its child must
  // let the pointer through to the box underneath.
  group.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  Box(group.transform(), "in group", {550, 200}, {100, 100});

  RectTransform& viewport = Box(root, "viewport", {200, 700}, {200, 200}).rectTransform();
  // The viewport's own image must not catch the pointer, or the points inside the mask would find
  // it wherever the masked child is absent.
  viewport.gameObject().GetComponent<UiImage>()->raycastTarget = false;
  viewport.gameObject().AddComponent<RectMask>();
  Box(viewport.transform(), "masked", {250, 100}, {200, 200});  // sticks out to the right

  // Made later but drawn below, and made later and drawn above.
  Canvas& below = Ui::MakeCanvas(e.scene(), "Below", -1);
  // Covers -100 to 500 on both axes, so it lies beneath the first group of boxes and is found only
  // where nothing on the higher canvas catches the point.
  Box(below.transform(), "below", {200, 200}, {600, 600});
  Canvas& above = Ui::MakeCanvas(e.scene(), "Above", 1);
  Box(above.transform(), "above", {600, 1100}, {50, 50});

  EXPECT_EQ(HitName({200, 200}), "child");
  EXPECT_EQ(HitName({130, 130}), "back");
  EXPECT_EQ(HitName({330, 200}), "later sibling");
  EXPECT_EQ(HitName({450, 450}), "below");  // only the lower canvas is there
  EXPECT_EQ(HitName({550, 200}), "under group");
  // The masked box spans x 250 to 450 and the mask x 100 to 300. This point is on the box's left
  // edge, inside both; the next one is inside the box but beyond the mask.
  EXPECT_EQ(HitName({250, 700}), "masked");
  EXPECT_EQ(HitName({350, 700}), "(none)") << "outside the mask";
  EXPECT_EQ(HitName({600, 1100}), "above");
  EXPECT_EQ(HitName({700, 1000}), "(none)");

  // A hidden element catches nothing.
  back.gameObject().SetActive(false);
  // The child stood at this point too and is hidden along with its parent. The see-through box
  // still lets the pointer pass, so the lower canvas answers.
  EXPECT_EQ(HitName({200, 200}), "below");
}

TEST_F(UiTest, PointerOverUiAnswersForInputAndKeepsPressesOffTheWorld) {
  // Counts the presses that reach the world, that is, those the UI did not take.
  struct Recorder : Component {
    int downs = 0;
    void OnPointerDown() override { ++downs; }
  };
  // Without a camera, world and screen coincide: a big collider under everything.
  GameObject& board = e.scene().CreateObject("board");
  board.AddComponent<BoxCollider>(Vec2{5000, 5000});
  Recorder& recorder = board.AddComponent<Recorder>();
  Button& button = Ui::MakeButton(root, "Go");
  // Lets the new button and collider go through a frame before the pointer is tried on them.
  Frame();
  Input& in = e.input();

  MoveTo({360, 640});
  EXPECT_TRUE(in.IsPointerOverUI());
  MoveTo({360, 200});
  EXPECT_FALSE(in.IsPointerOverUI());

  Tap({360, 640});
  // The collider lies under the button as well, so a count here would mean the press went to both.
  EXPECT_EQ(recorder.downs, 0) << "a press on a button is not a press on the board";
  Tap({360, 200});
  EXPECT_EQ(recorder.downs, 1);

  // Worked out while the canvas still exists: ScreenAt goes through the canvas reference, which
  // must not be used once the object is destroyed. For the same reason the move below is pushed
  // directly and not through MoveTo.
  const Vec2 overButton = ScreenAt({360, 640});
  Destroy(canvas.gameObject());
  Frame();
  in.PushPointerMove(overButton);
  Frame();
  EXPECT_FALSE(in.IsPointerOverUI()) << "the hook goes with the last canvas";
  (void)button;
}

// --- Buttons and toggles ---------------------------------------------------------------

struct ClickCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, which is
  // why the cases are written without spaces.
  const char* name;
  std::function<void(Button& a, Button& b)> setup;
  // Takes the fixture by reference, which is enough here although ButtonClicks is defined only
  // further down.
  std::function<void(class ButtonClicks&)> act;
  int clicksA, clicksB;
};

class ButtonClicks : public UiTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  // The buttons are made by the member initialisers before this body runs. Moved 200 up and down
  // from the canvas centre (360, 640), they end up at onA and onB.
  ButtonClicks() {
    a.GetComponent<RectTransform>()->anchoredPosition = {0, 200};
    b.GetComponent<RectTransform>()->anchoredPosition = {0, -200};
    a.onClick.Subscribe([this] { ++clicksA; });
    b.onClick.Subscribe([this] { ++clicksB; });
  }

 public:
  // Public, like the rest of this section, because the lambdas in the case table are not members
  // of the fixture.
  const Vec2 onA{360, 840}, onB{360, 440}, nowhere{60, 60};
  Button& a = Ui::MakeButton(root, "A");
  Button& b = Ui::MakeButton(root, "B");
  int clicksA = 0, clicksB = 0;
  using UiTest::Press;
  using UiTest::Release;
  using UiTest::Tap;
  // Opens the base fixture's protected helper to those lambdas.
  Vec2 ScreenOf(Vec2 canvasPoint) const { return ScreenAt(canvasPoint); }
  Engine& engine() { return e; }
};

TEST_P(ButtonClicks, ClickNeedsPressAndReleaseOnTheSameUsableButton) {
  const ClickCase& c = GetParam();
  // A case with nothing to prepare passes null, and calling an empty std::function would throw.
  // The frame after it lets the setup take effect before the pointer acts.
  if (c.setup) c.setup(a, b);
  Frame();
  c.act(*this);
  EXPECT_EQ(clicksA, c.clicksA);
  EXPECT_EQ(clicksB, c.clicksB);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonClicks,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnIt", nullptr, [](ButtonClicks& fx) { fx.Tap(fx.onA); }, 1, 0},
        ClickCase{"PressAndReleaseWithinOneFrame", nullptr,
                  [](ButtonClicks& fx) {
                    // Both events wait in the input when the frame starts. A button that only
                    // compared the pointer's state between frames would miss this click.
                    Input& in = fx.engine().input();
                    in.PushPointerDown(fx.ScreenOf(fx.onB));
                    in.PushPointerUp(fx.ScreenOf(fx.onB));
                    fx.engine().Iterate(Engine::kHeadlessFrame);
                  },
                  0, 1},
        ClickCase{"ReleasedOnAnotherButton", nullptr,
                  [](ButtonClicks& fx) {
                    fx.Press(fx.onA);
                    fx.Release(fx.onB);
                  },
                  0, 0},
        ClickCase{"PressedElsewhereReleasedOnIt", nullptr,
                  [](ButtonClicks& fx) {
                    // The release is on the button, but a click belongs to the button that was
                    // pressed, and here none was.
                    fx.Press(fx.nowhere);
                    fx.Release(fx.onA);
                  },
                  0, 0},
        ClickCase{"NotInteractable", [](Button& a, Button&) { a.interactable = false; },
                  [](ButtonClicks& fx) { fx.Tap(fx.onA); }, 0, 0},
        ClickCase{"InANonInteractableGroup",
                  [](Button& a, Button&) { a.gameObject().AddComponent<CanvasGroup>().interactable = false; },
                  [](ButtonClicks& fx) { fx.Tap(fx.onA); }, 0, 0},
        ClickCase{"MadeUnusableWhileHeld", nullptr,
                  [](ButtonClicks& fx) {
                    fx.Press(fx.onA);
                    // Switched off between press and release: being usable at the press is not
                    // enough, it must still be so at the release.
                    fx.a.interactable = false;
                    fx.Release(fx.onA);
                  },
                  0, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A refused click is reported only when the button's own flag is what stops it. A group that
// blocks the button silences both events, whatever the button's own flag says.
TEST_F(UiTest, AClickOnAButtonSwitchedOffByItsOwnFlagIsRefusedInstead) {
  struct Case {
    const char* name;
    bool ownFlag, groupFlag;
    int clicks, refused;
  };
  const Case cases[] = {
      {"usable", true, true, 1, 0},
      {"switched off itself", false, true, 0, 1},
      {"in a group that blocks it", true, false, 0, 0},
      {"switched off in a group that blocks it", false, false, 0, 0},
  };
  Button& button = Ui::MakeButton(root, "Locked");
  CanvasGroup& group = button.gameObject().AddComponent<CanvasGroup>();
  int clicks = 0, refused = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  button.onRefusedClick.Subscribe([&] { ++refused; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.interactable = c.ownFlag;
    group.interactable = c.groupFlag;
    // Button and subscriptions are shared by the cases, so the counters start again for each.
    clicks = refused = 0;
    Frame();
    Tap({360, 640});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(refused, c.refused);
  }

  button.interactable = false;
  // The last case left the group blocking. It is opened again so that a count of 0 can only come
  // from the release being elsewhere.
  group.interactable = true;
  refused = 0;
  Press({360, 640});
  Release({60, 60});
  EXPECT_EQ(refused, 0) << "released elsewhere: no click to refuse";
}

TEST_F(UiTest, HeldButtonLooksPressedUntilReleased) {
  Button& button = Ui::MakeButton(root, "Go");
  Graphic* face = button.GetComponent<Graphic>();
  RectTransform& rt = *button.GetComponent<RectTransform>();
  Frame();
  Press({360, 640});
  // The pressed look is eased in over several frames, hence the wait and the loose bounds on scale
  // and tint.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(button.isPressed());
  EXPECT_LT(rt.visualScale, 0.97f);
  EXPECT_LT(face->stateTint.r, 1);
  Release({360, 640});
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(button.isPressed());
  // Compared exactly: the animation must end on 1 and plain white, not merely come close to them.
  EXPECT_EQ(rt.visualScale, 1);
  EXPECT_EQ(face->stateTint, Color::White());

  button.interactable = false;
  Frame();
  // Unlike the pressed look, the disabled look must be there after a single frame.
  EXPECT_TRUE(face->grayscale);
}

TEST_F(UiTest, ToggleFlipsOnClickAndRaisesItsEvent) {
  Toggle& toggle = Ui::MakeToggle(root, "Music", false);
  std::vector<bool> heard;
  toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
  Frame();
  EXPECT_FALSE(toggle.checkmark->enabled());

  Tap({360, 640});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(toggle.checkmark->enabled());
  Tap({360, 640});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.checkmark->enabled());
  // Changes the state without raising the event, so only the two taps are in the list below.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  ToggleGroup& group = root.gameObject().AddComponent<ToggleGroup>();
  Toggle& first = Ui::MakeToggle(root, "First", true);
  Toggle& second = Ui::MakeToggle(root, "Second", false);
  // The toggles are made before they join, with exactly one of them on, so the group starts in a
  // state it accepts.
  first.group = &group;
  second.group = &group;
  second.GetComponent<RectTransform>()->anchoredPosition = {0, -200};
  Frame();

  Tap({360, 440});
  EXPECT_TRUE(second.isOn());
  EXPECT_FALSE(first.isOn());
  // A tap on the toggle that is already on. Alone it would switch off; in a group that must keep
  // one on, it does nothing.
  Tap({360, 440});
  EXPECT_TRUE(second.isOn()) << "the one that is on stays on without allowSwitchOff";
  EXPECT_EQ(group.ActiveToggle(), &second);
}

// --- Scroll view ---------------------------------------------------------------------

// A 400 x 400 viewport in the middle of the canvas over 1200 pixels of content.
class ScrollTest : public UiTest {
 protected:
  // The scroll view is made by its member initialiser before this body, so this frame already lays
  // it out and each test starts from a settled view.
  ScrollTest() { Frame(); }

  // Drags from the viewport's centre by `by` canvas pixels in `steps` frames, first
  // moving past the drag threshold.
  void Drag(Vec2 by, int steps = 10, bool release = true) {
    // With release false the pointer is left down, so the caller can look at the content while it
    // is held and must release it itself.
    Press(centre);
    for (int i = 1; i <= steps; ++i) MoveTo(centre + by * (static_cast<float>(i) / steps));
    if (release) Release(centre + by);
  }
  // 0 shows the bottom of the content and 1 the top. The way between is 1200 - 400 = 800 pixels,
  // the divisor used in the tests below.
  float Position() const { return scroll.verticalNormalizedPosition(); }

  const Vec2 centre{360, 640};
  ScrollView& scroll = Ui::MakeScrollView(root, {400, 400}, {400, 1200});
};

TEST_F(ScrollTest, DragMovesContentWithThePointer) {
  EXPECT_NEAR(Position(), 0, 1e-5f) << "content starts at its bottom";
  Press(centre);
  MoveTo(centre + Vec2{0, -20});  // past the threshold: the drag starts here
  // Only movement after the drag began counts: from -20 to -320 is 300 pixels, so the position is
  // 300 / 800 = 0.375. Moving back to -120 leaves 100 / 800 = 0.125.
  MoveTo(centre + Vec2{0, -320});
  EXPECT_TRUE(scroll.dragging());
  EXPECT_NEAR(Position(), 300.0f / 800, 1e-4f);
  MoveTo(centre + Vec2{0, -120});
  EXPECT_NEAR(Position(), 100.0f / 800, 1e-4f);

  scroll.SetVerticalNormalizedPosition(0.75f);
  // The content moves down as the position rises: 0.75 * 800 = 600 below its start.
  EXPECT_NEAR(scroll.content->anchoredPosition.y, -600, 1e-3f);
}

struct OverstretchCase {
  const char* name;
  ScrollView::MovementType movement;
  // Pointer travel in canvas pixels. Negative pulls the content down, towards position 1. From the
  // middle it is 400 pixels to either end, so both 600 and -2000 overshoot.
  float drag;
  float end;
};

TEST_F(ScrollTest, ContentPulledPastAnEndSettlesExactlyAtIt) {
  const OverstretchCase cases[] = {
      {"elastic past the top", ScrollView::MovementType::Elastic, -2000, 1},
      {"elastic past the bottom", ScrollView::MovementType::Elastic, 600, 0},
      {"clamped past the top", ScrollView::MovementType::Clamped, -2000, 1},
      {"clamped past the bottom", ScrollView::MovementType::Clamped, 600, 0},
  };
  for (const OverstretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    scroll.movementType = c.movement;
    scroll.SetVerticalNormalizedPosition(0.5f);
    // Kept held, because the overstretch exists only until the release lets the content spring
    // back.
    Drag({0, c.drag}, 10, false);
    float pulled = Position();
    if (c.movement == ScrollView::MovementType::Elastic) {
      // Stretched beyond the end, but far less than the pointer went.
      EXPECT_GT(std::fabs(pulled - 0.5f), 0.5f);
      // Had the content followed the pointer one to one, -2000 would have moved it by 2.5; the
      // elastic pull must stay below that.
      EXPECT_LT(std::fabs(pulled - 0.5f), std::fabs(c.drag) / 800);
    } else {
      EXPECT_NEAR(pulled, c.end, 1e-4f);
    }
    Release(centre + Vec2{0, c.drag});
    // Time for the elastic content to return. Position must then be at the end and velocity
    // exactly zero, so nothing creeps on.
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_NEAR(Position(), c.end, 1e-4f);
    EXPECT_EQ(scroll.velocity(), Vec2{});
  }
}

TEST_F(ScrollTest, FlungContentGlidesThenStops) {
  // Leaves room to glide: the flick adds at most 150 / 800, about 0.19, so the content is let go
  // well short of the top.
  scroll.SetVerticalNormalizedPosition(0.2f);
  Drag({0, -150}, 5);  // a quick flick downward: content moves down, position rises
  const float released = Position();
  Frame();
  EXPECT_GT(Position(), released) << "keeps gliding after the release";
  // Velocity is the content's own in canvas pixels, with y up, so it is negative while the
  // normalized position grows.
  EXPECT_LT(scroll.velocity().y, 0) << "the content keeps moving down";

  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll.velocity(), Vec2{});
  const float rest = Position();
  // One more frame shows that the content really rests and that zero velocity is not just a value
  // passed through.
  Frame();
  EXPECT_EQ(Position(), rest);
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 1 + 1e-4f);
}

TEST_F(ScrollTest, APressThatBecomesADragClicksNothing) {
  Button& stone = Ui::MakeButton(scroll.content->transform(), "Stone", ButtonStyle::Primary, {200, 100});
  RectTransform& rt = *stone.GetComponent<RectTransform>();
  // Anchored to the bottom of the content, which starts level with the viewport's bottom edge at y
  // 440. 200 above that is 640, the point where Drag and Tap press.
  rt.SetAnchor({0.5f, 0}, {0.5f, 0.5f}, {200, 100});
  rt.anchoredPosition = {0, 200};  // in the middle of the viewport
  int clicks = 0;
  stone.onClick.Subscribe([&] { ++clicks; });
  Frame();

  // Pulled up past the bottom end (released still over the stone), the content springs
  // back and the stone with it.
  Drag({0, 40});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(stone.isPressed());
  for (int i = 0; i < 180; ++i) Frame();
  // The stone is back where it began, so the tap that follows hits it and shows that an ordinary
  // click still works after a drag.
  ExpectRectNear(rt.CanvasRect(), {260, 590, 200, 100});
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

// --- Drawing ---------------------------------------------------------------------------

// Keeps the vertices of every quad drawn in the frame.
class VertexRecorder final : public RenderDevice {
 public:
  std::vector<Vertex> vertices;
  int calls = 0;

 protected:
  // Gives each texture its own non-zero handle. No pixels are kept, as the tests look only at
  // vertices and calls.
  DeviceTexture DoCreateTexture(int, int, const uint8_t*, TextureFilter) override { return ++lastTexture_; }
  void DoUpdateTexture(DeviceTexture, int, int, const uint8_t*) override {}
  void DoDestroyTexture(DeviceTexture) override {}
  void DoBeginFrame(int, int, Color) override {
    // Cleared at the start of a frame and not at its end, so after Frame() the vertices and calls
    // of that frame can still be read.
    vertices.clear();
    calls = 0;
  }
  void DoDrawQuads(const Vertex* v, int quads, const DrawState&) override {
    // Each quad brings four vertices. They are copied, so the record does not depend on the
    // caller's buffer.
    vertices.insert(vertices.end(), v, v + quads * 4);
    ++calls;
  }
  void DoEndFrame() override {}

 private:
  DeviceTexture lastTexture_ = 0;
};

class UiDrawTest : public UiTest {
 protected:
  ~UiDrawTest() override { renderer.reset(); }

  // A plain white square. The tests read its texture coordinates, so only its side and borders
  // matter.
  UiSprite Picture(int side, SliceBorder border = {}) {
    UiSprite s;
    s.sprite.texture = Texture::FromImage(Image(side, side, Color::White()));
    s.border = border;
    return s;
  }
  // A set folds corners that share an x into one, leaving the distinct vertical edges. Values are
  // compared exactly, so the tests use sizes that floats hold without rounding.
  std::set<float> Xs() const {
    std::set<float> out;
    for (const Vertex& v : device->vertices) out.insert(v.x);
    return out;
  }
  std::set<float> Us() const {
    std::set<float> out;
    for (const Vertex& v : device->vertices) out.insert(v.u);
    return out;
  }

  std::shared_ptr<VertexRecorder> device = std::make_shared<VertexRecorder>();
  // Built on the fixture's engine, so a plain Frame() also draws into device.
  std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(e, device);
};

TEST_F(UiDrawTest, MaskCutsQuadsAtItsEdge) {
  RectTransform& viewport = Ui::MakeElement(root, "Viewport", {200, 200});
  // Anchor and pivot are both the bottom-left corner, so anchoredPosition is the viewport's lower
  // left corner.
  viewport.SetAnchor({0, 0}, {0, 0}, {200, 200});
  viewport.anchoredPosition = {100, 100};  // x 100..300
  viewport.gameObject().AddComponent<RectMask>();
  UiImage& half = Box(viewport.transform(), "half out", {200, 50}, {100, 50});  // x 250..350
  half.sprite = Picture(4);
  UiImage& out = Box(viewport.transform(), "all out", {400, 50}, {50, 50});
  out.sprite = Picture(4);
  Frame();

  // The second box is centred at canvas x 500 and spans 475 to 525, wholly past the mask's edge at
  // 300, so only the first gives a quad.
  ASSERT_EQ(device->vertices.size(), 4u) << "the quad wholly outside is dropped";
  EXPECT_EQ(Xs(), (std::set<float>{250, 300}));
  // The mask cuts x 250..350 at 300, half of its width, so u must stop at 0.5. A u of 1 would mean
  // the whole picture squeezed into the half.
  EXPECT_EQ(Us(), (std::set<float>{0, 0.5f})) << "the picture is cut, not squeezed";
}

TEST_F(UiDrawTest, SlicedImageKeepsItsBordersAndFilledImageShowsItsShare) {
  UiImage& panel = Box(root, "panel", {200, 300}, {200, 100});  // x 100..300, y 250..350
  panel.sprite = Picture(40, {10, 10, 10, 10});
  panel.type = UiImage::Type::Sliced;
  Frame();
  // Three columns by three rows. The borders keep their 10 pixels, giving edges at 110 and 290,
  // and take 10 of the picture's 40 texels, so u breaks at 0.25 and 0.75; only the middle
  // stretches.
  EXPECT_EQ(device->vertices.size(), 9u * 4);
  EXPECT_EQ(Xs(), (std::set<float>{100, 110, 290, 300}));
  EXPECT_EQ(Us(), (std::set<float>{0, 0.25f, 0.75f, 1}));
  for (const Vertex& v : device->vertices) {
    // The picture's top row sits at the top of the element.
    if (v.y == 350) {
      EXPECT_EQ(v.v, 0);
    }
    if (v.y == 250) {
      EXPECT_EQ(v.v, 1);
    }
  }

  panel.sprite = Picture(40);
  panel.type = UiImage::Type::Filled;
  panel.fillAmount = 0.25f;
  Frame();
  // A quarter of the 200 pixel width, from the left: 100 + 50 = 150. The picture is cut at u 0.25
  // in the same proportion.
  EXPECT_EQ(Xs(), (std::set<float>{100, 150}));
  EXPECT_EQ(Us(), (std::set<float>{0, 0.25f}));
}

TEST_F(UiDrawTest, CanvasGroupFadesItsSubtreeAndUiArtSharesOneBatch) {
  RectTransform& dialog = Ui::MakeElement(root, "Dialog", {720, 1280});
  CanvasGroup& group = dialog.gameObject().AddComponent<CanvasGroup>();
  Ui::MakePanel(dialog.transform(), {500, 400});
  Ui::MakeImage(dialog.transform(), "Star", UiArt::Star(), {100, 100});
  Ui::MakeImage(dialog.transform(), "Button", UiArt::Button(ButtonStyle::Secondary), {300, 100});
  Frame();
  // One draw call means one batch. A picture with a texture of its own among these three would
  // split it.
  EXPECT_EQ(device->calls, 1) << "panel, star and button come from one texture";

  group.alpha = 0.5f;
  Frame();
  // Without this the loop below would pass on a frame that drew nothing.
  ASSERT_FALSE(device->vertices.empty());
  // Half of 255 is 127.5, so 128 allows for rounding up. It is an upper bound because the pictures
  // have softer pixels and colours of their own.
  for (const Vertex& v : device->vertices) EXPECT_LE(v.rgba[3], 128);
  group.alpha = 0;
  Frame();
  // At alpha 0 the subtree is left out altogether, not drawn as invisible quads.
  EXPECT_TRUE(device->vertices.empty());
}

// --- Text ------------------------------------------------------------------------------

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one step past the end so that the last line is added too. Empty lines are kept: "a\n\nb"
  // gives "a", "" and "b", and an empty string gives one empty line.
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == '\n') {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

TEST(UiText, WrapsAtSpacesWithinTheWidthAndSplitsOnlyWordsTooLong) {
  std::shared_ptr<Font> font = Fonts::Regular();
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const float size = 30;
  // Widths are derived from the font itself, so the cases hold whatever its exact metrics. At 2.5
  // words two words and their space fit but a third does not, and one word plus a pixel forces a
  // split after seven letters.
  const float wordWidth = font->Measure("lantern", size).x;
  const Case cases[] = {
      {"lantern", wordWidth + 1, {"lantern"}},
      {"lantern lantern lantern", wordWidth * 2.5f, {"lantern lantern", "lantern"}},
      {"lantern\n\nlantern", wordWidth * 5, {"lantern", "", "lantern"}},
      {"lanternlantern", wordWidth + 1, {"lantern", "lantern"}},
      {"ÉTÉ ÉTÉ", font->Measure("ÉTÉ", size).x + 1, {"ÉTÉ", "ÉTÉ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string wrapped = WrapText(*font, c.text, size, c.width);
    EXPECT_EQ(Lines(wrapped), c.lines);
    // Measured again line by line, so a space left hanging at a line's end would count against the
    // width.
    for (const std::string& line : Lines(wrapped)) EXPECT_LE(font->Measure(line, size).x, c.width);
  }
}

TEST(UiText, ShrinkToFitLowersTheSizeUntilTheTextFits) {
  Engine e;
  if (!Fonts::Bold()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
  GameObject& o = e.scene().CreateObject("label");
  Text& text = o.AddComponent<Text>();
  text.text = "A rather long title";
  text.bold = true;
  text.fontSize = 60;
  // With wrapping off, lowering the size is the only way left to fit the width.
  text.wrap = false;
  text.shrinkToFit = true;
  const Text::Fitted& fit = text.FitTo({200, 80});
  EXPECT_LT(fit.fontSize, 60);
  EXPECT_GE(fit.fontSize, text.minFontSize);
  // Measured with the bold face, the one the label uses; the regular one would give another width.
  // Half a pixel is allowed over the 200.
  EXPECT_LE(Fonts::Bold()->Measure(fit.lines, fit.fontSize).x, 200.5f);
}

}  // namespace
}  // namespace engine
