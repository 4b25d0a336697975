/*
 * Checks how the camera, canvases and placed objects adapt to screens of different shapes. A
 * fitted camera turns the screen size into a play area, kept within the design range, and a
 * virtual size covering everything visible; the adapters take their sizes from one or the other.
 * World sizes are mostly half extents and canvas sizes full pixels, at 100 pixels per world unit,
 * so a half size of 3.6 matches 720 pixels. Screen size and play area are global, so tests set
 * them first and the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/c_utils.h"
#include "game/screen/c_camera.h"
#include "game/shooter/bound.h"
#include "game/screen/camera_canvas.h"
#include "game/screen/canvas_refiner.h"
#include "game/screen/cover.h"
#include "game/screen/fill_screen.h"
#include "game/screen/limit_rect_size.h"
#include "game/screen/object_limits.h"
#include "game/screen/shape_adjustments.h"

namespace zindra {
namespace {

using engine::Vec2;

// An engine with a fitted camera on a screen of the given size; the screen goes back to
// the design size afterwards.
class ScreenFixture : public ::testing::Test {
 protected:
  ~ScreenFixture() override {
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    // The 720 x 1280 design as half sizes in world units. The play area outlives the engine, so a
    // later test would otherwise start with this test's fit.
    CUtils::SetPlayAreaHalfSize({3.6f, 6.4f});
  }

  // The screen size is set first, since the fit depends on it. The design is given inside the
  // construction bracket, so it is in place when construction ends; callers read the fitted values
  // straight away without running a frame.
  UICamera& MakeCamera(int screenWidth, int screenHeight, const CameraDesign& design = kPortraitDesign) {
    engine::Screen::SetSize(screenWidth, screenHeight);
    engine::GameObject& object = e.scene().CreateObject("Camera");
    object.AddComponent<engine::Camera>();
    e.scene().BeginConstruction();
    UICamera& camera = object.AddComponent<UICamera>();
    camera.SetDesign(design);
    e.scene().EndConstruction();
    return camera;
  }
  engine::RectTransform& MakeRect(const std::string& name, Vec2 size = {10, 10}) {
    // Made on first use and then shared by the test's elements. Tests destroy the elements but
    // must leave this canvas alone, or the pointer would dangle.
    if (!canvas_) canvas_ = &engine::Ui::MakeCanvas(e.scene(), "Canvas");
    return engine::Ui::MakeElement(canvas_->transform(), name, size);
  }
  void Frame() { e.Iterate(engine::Engine::kHeadlessFrame); }

  engine::Engine e;

 private:
  engine::Canvas* canvas_ = nullptr;
};

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// `width` and `height` are the play area's half sizes in world units, `orthographicSize` is half
// the visible height, and the virtual sizes are the full visible area in pixels.
struct FitCase {
  const char* name;
  int screenWidth, screenHeight;
  CameraDesign design;
  float width, height, orthographicSize, virtualWidth, virtualHeight;
};

// At 1080 x 2160, 720 pixels across mean 1440 down, so the half height is 7.2. At 720 x 1760 the
// play area stops at 1560 (7.8) while the camera shows all 1760 (8.8). At 1536 x 2048 the height
// is held at 1280, which makes the visible width 960.
TEST_F(ScreenFixture, CameraFitsTheDesignRangeToTheScreenShape) {
  // The flag chooses the fitted side, false meaning height: on 1000 x 2000, a height of 1280 gives
  // a width of 640, or 3.2 as a half size.
  const CameraDesign byHeight{false, 640, 1280, 720, 1560};
  const CameraDesign sideways{true, 1280, 720, 1560, 720};
  const std::vector<FitCase> cases = {
      // Portrait, 720 wide always shown, 1280..1560 tall.
      {"phone 18:9, inside the range", 1080, 2160, kPortraitDesign, 3.6f, 7.2f, 7.2f, 720, 1440},
      {"16:9, the range's lower end", 720, 1280, kPortraitDesign, 3.6f, 6.4f, 6.4f, 720, 1280},
      {"tablet 4:3, below the range: more beside", 1536, 2048, kPortraitDesign, 3.6f, 6.4f, 6.4f, 960, 1280},
      {"19.5:9, the range's upper end", 720, 1560, kPortraitDesign, 3.6f, 7.8f, 7.8f, 720, 1560},
      {"22:9, above the range: more above and below", 720, 1760, kPortraitDesign, 3.6f, 7.8f, 8.8f, 720, 1760},
      {"fitted by height inside the range", 1000, 2000, byHeight, 3.2f, 6.4f, 6.4f, 640, 1280},
      {"landscape 16:9", 1920, 1080, sideways, 6.4f, 3.6f, 3.6f, 1280, 720},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    UICamera& camera = MakeCamera(c.screenWidth, c.screenHeight, c.design);
    EXPECT_NEAR(camera.width, c.width, 1e-4f);
    EXPECT_NEAR(camera.height, c.height, 1e-4f);
    EXPECT_NEAR(camera.cam->orthographicSize, c.orthographicSize, 1e-4f);
    EXPECT_NEAR(camera.virtualWidth, c.virtualWidth, 0.05f);
    EXPECT_NEAR(camera.virtualHeight, c.virtualHeight, 0.05f);
    EXPECT_EQ(UICamera::instance, &camera);
    EXPECT_EQ(CUtils::PlayAreaHalfSize(), (Vec2{camera.width, camera.height})) << "gameplay reads the same area";
    // The camera must be gone before the next case makes its own; the frame carries out the
    // destruction, and after the last case `instance` is null.
    engine::Destroy(camera.gameObject());
    Frame();
  }
  EXPECT_EQ(UICamera::instance, nullptr);
}

TEST_F(ScreenFixture, AResizedScreenIsFittedInTheNextFrameAndTheAdaptersFollow) {
  // The field's edge is made while the play area still holds the last scene's fit.
  CUtils::SetPlayAreaHalfSize({1, 1});
  engine::GameObject& bound = CreateBound(e.scene(), CUtils::PlayAreaHalfSize());
  bound.GetComponent<Bound>()->FollowPlayArea(0.5f);
  // A reference, not a copy, so the later checks see the collider's size as it is after each
  // refit.
  const Vec2& field = bound.GetComponent<engine::BoxCollider>()->size;
  UICamera& camera = MakeCamera(720, 1280);
  engine::RectTransform& playArea = MakeRect("PlayArea");
  playArea.gameObject().AddComponent<CanvasRefiner>();
  engine::RectTransform& screen = MakeRect("Screen");
  screen.gameObject().AddComponent<CanvasRefiner>().isFullScreen = true;
  engine::RectTransform& listed = MakeRect("Listed");
  engine::RectTransform& listedScreen = MakeRect("ListedScreen");
  auto& refine = MakeRect("Refine").gameObject().AddComponent<RefineCanvas>();
  refine.canvases = {listed};
  refine.screensizeCanvases = {listedScreen};
  int fittings = 0;
  // Subscribed after the camera's first fit, so only later changes of the screen are counted.
  camera.onScreenSizeChanged.Subscribe([&] { ++fittings; });
  Frame();
  EXPECT_EQ(playArea.sizeDelta, (Vec2{720, 1280}));
  EXPECT_EQ(fittings, 0) << "nothing changed";
  // Twice 3.6 + 0.5 is 8.2 and twice 6.4 + 0.5 is 13.8. The stale half size of 1 would have given
  // 3 x 3, so the edge did follow the camera made after it.
  EXPECT_EQ(field, (Vec2{8.2f, 13.8f})) << "the edge is half a unit outside the play area";

  engine::Screen::SetSize(1536, 2048);
  Frame();
  EXPECT_EQ(fittings, 1);
  EXPECT_EQ(camera.screenWidth, 1536);
  EXPECT_NEAR(screen.sizeDelta.x, 960, 0.05f);
  EXPECT_NEAR(screen.sizeDelta.y, 1280, 0.05f);
  // The wider screen adds space beside the play area without enlarging it: full-screen rectangles
  // grow to 960 while this one stays at 720.
  EXPECT_EQ(playArea.sizeDelta, (Vec2{720, 1280}));
  EXPECT_NEAR(listedScreen.sizeDelta.x, 960, 0.05f);
  EXPECT_EQ(listed.sizeDelta, (Vec2{720, 1280}));

  engine::Screen::SetSize(720, 1760);
  Frame();
  EXPECT_EQ(fittings, 2);
  // Here the two part in height: the play area stops at the design's 1560 and the full-screen
  // rectangle takes the whole 1760.
  EXPECT_NEAR(playArea.sizeDelta.y, 1560, 0.05f);
  EXPECT_NEAR(screen.sizeDelta.y, 1760, 0.05f);
  // Twice the capped half height of 7.8 plus 0.5.
  EXPECT_NEAR(field.y, 16.6f, 1e-4f);
}

// Bands appear where the visible area exceeds the play area. The tablet shows 960 across, leaving
// (960 - 720) / 2 = 120 on each side; 720 x 1760 leaves (1760 - 1560) / 2 = 100 above and below.
// On both limits of the design range nothing is left over, so the bars must be switched off.
TEST_F(ScreenFixture, CoverShowsOnlyTheBarsOfBandsThatExist) {
  struct Case {
    const char* name;
    int width, height;
    bool sides, ends;
  };
  const std::vector<Case> cases = {
      {"exactly the smallest design shape", 720, 1280, false, false},
      {"exactly the largest design shape", 720, 1560, false, false},
      {"squat tablet: bands beside", 1536, 2048, true, false},
      {"taller than the design: bands above and below", 720, 1760, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UICamera& camera = MakeCamera(c.width, c.height);
    auto bar = [&](const char* name) {
      // Starts at 30 x 30, smaller than the bands in these cases, so a bar that was not resized
      // fails the size checks.
      engine::RectTransform& rect = MakeRect(name, {30, 30});
      return engine::Ref<engine::RectTransform>(rect);
    };
    auto& cover = MakeRect("Cover").gameObject().AddComponent<Cover>();
    cover.left = bar("Left");
    cover.right = bar("Right");
    cover.above = bar("Above");
    cover.below = bar("Below");
    Frame();
    for (auto* side : {cover.left.get(), cover.right.get()}) {
      EXPECT_EQ(side->gameObject().activeSelf(), c.sides);
      // The band is wider than the bar was, so the bar takes its width.
      if (c.sides) {
        EXPECT_NEAR(side->sizeDelta.x, (camera.virtualWidth - 720) / 2, 0.05f);
      }
    }
    for (auto* end : {cover.above.get(), cover.below.get()}) {
      EXPECT_EQ(end->gameObject().activeSelf(), c.ends);
      if (c.ends) {
        // `height` is half the play area in world units, so 200 turns it into full pixels: 7.8
        // becomes 1560.
        EXPECT_NEAR(end->sizeDelta.y, (camera.virtualHeight - camera.height * 200) / 2, 0.05f);
      }
    }
    for (auto* object : {&camera.gameObject(), &cover.gameObject(), &cover.left->gameObject(),
                         &cover.right->gameObject(), &cover.above->gameObject(), &cover.below->gameObject()})
      engine::Destroy(*object);
    Frame();
  }
}

TEST_F(ScreenFixture, TheSceneCanvasSpansExactlyWhatTheCameraShows) {
  for (Vec2 screen : {Vec2{720, 1280}, Vec2{1536, 2048}, Vec2{1080, 2640}, Vec2{1280, 720}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    UICamera& camera = MakeCamera(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Made directly instead of through MakeRect, because it is destroyed in each round and the
    // fixture's shared pointer would be left dangling.
    engine::Canvas& canvas = engine::Ui::MakeCanvas(e.scene(), "SceneCanvas");
    canvas.gameObject().AddComponent<CameraCanvas>();
    // Read before a frame has run, so the component must size the canvas as it is added; the
    // camera it follows is therefore made first.
    EXPECT_NEAR(canvas.size().x, camera.virtualWidth, 0.5f);
    EXPECT_NEAR(canvas.size().y, camera.virtualHeight, 0.5f);
    engine::Destroy(camera.gameObject());
    engine::Destroy(canvas.gameObject());
    Frame();
  }
}

TEST_F(ScreenFixture, ObjectsKeptInPlaceByMarginsAndLimits) {
  MakeCamera(1080, 2160);  // play area 3.6 x 7.2 half-size
  engine::GameObject& pinned = e.scene().CreateObject("Pinned");
  pinned.transform().SetPosition({9, 9, 2});
  auto& margin = pinned.AddComponent<MarginObject>();
  margin.isMarginRight = margin.isMarginTop = true;
  margin.marginRight = 0.5f;
  margin.marginTop = 1;
  engine::GameObject& boxed = e.scene().CreateObject("Boxed");
  auto& limit = boxed.AddComponent<LimitPosition>();
  // Minimum and maximum are the same point, so whatever position the object is given, one position
  // is left for it.
  limit.minXAndY = limit.maxXAndY = {1.5f, -2};
  boxed.transform().SetPosition({-7, 4, 3});
  Frame();
  // The right edge at 3.6 less 0.5 gives 3.1, the top at 7.2 less 1 gives 6.2; z is not touched.
  ExpectNear(pinned.transform().position(), {3.1f, 6.2f, 2});
  EXPECT_EQ(boxed.transform().position(), (engine::Vec3{1.5f, -2, 3})) << "a box of one point pins the object there";
  // Moved away once more to show that the limit is applied again in later frames and not just at
  // the start.
  boxed.transform().SetPosition({8, 8, 3});
  Frame();
  EXPECT_EQ(boxed.transform().position(), (engine::Vec3{1.5f, -2, 3}));
}

TEST_F(ScreenFixture, LimitedRectanglesStayBetweenTheDesignSizes) {
  struct Case {
    int width, height;
    // 0 fits by width, 1 by height. By width, 1536 x 2048 becomes 720 x 960, too short for the
    // smallest design, so 720 x 1280 shrinks to 540 x 960 with its shape kept. By height, 720 x
    // 1760 becomes 523.64 x 1280, taller in shape than 720 x 1560, so the height is cut to 523.64
    // * 1560 / 720 = 1134.55.
    int matchWidthHeight;
    Vec2 size;
  };
  // 720 x 1280 .. 720 x 1560 by width; by height the 1280 stays.
  const std::vector<Case> cases = {
      {1080, 2160, 0, {720, 1440}}, {1536, 2048, 0, {540, 960}}, {720, 1760, 0, {720, 1560}},
      {1080, 2160, 1, {640, 1280}}, {720, 1760, 1, {523.64f, 1134.55f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " + std::to_string(c.matchWidthHeight));
    engine::Screen::SetSize(c.width, c.height);
    engine::RectTransform& rect = MakeRect("Limited");
    auto& limit = rect.gameObject().AddComponent<LimitRectSize>();
    limit.matchWidthHeight = c.matchWidthHeight;
    Frame();
    EXPECT_NEAR(rect.sizeDelta.x, c.size.x, 0.05f);
    EXPECT_NEAR(rect.sizeDelta.y, c.size.y, 0.05f);
    engine::Destroy(rect.gameObject());
    Frame();
  }
}

// The ratio is width over height in hundredths, so "tall" here is a wide landscape screen: 1920 /
// 1080 gives 178. The wider 2960 x 1440 gives 206 and is not tall, so a large ratio alone is not
// enough.
TEST(ScreenShape, RatiosRoundHalfToEvenAndNameTheShapesTheAdjustmentsKnow) {
  struct Case {
    int width, height;
    int hundredths;
    bool tall, squat;
  };
  const std::vector<Case> cases = {
      {1920, 1080, 178, true, false}, {1280, 800, 160, false, false}, {1024, 768, 133, false, true},
      {1440, 1000, 144, false, true}, {2960, 1440, 206, false, false},
      {9, 8, 112, false, false},  // 1.125: a true half, rounded to the even 1.12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int r = ScreenShape::RatioHundredths(c.width, c.height);
    EXPECT_EQ(r, c.hundredths);
    EXPECT_EQ(ScreenShape::IsTall(r), c.tall);
    EXPECT_EQ(ScreenShape::IsSquat(r), c.squat);
  }
}

// The footer starts at (5, 5), a place no adjustment uses, so an unmoved footer can be told from a
// moved one. The back button shifts by -1 in each of these cases and by another -1 at 1024 x 768,
// where 768 / 1024 is exactly 0.75. Turned upright, the same screen has a ratio of 75 and leaves
// the footer alone.
TEST_F(ScreenFixture, FixedAdjustmentsMoveOnlyForTheShapesTheyList) {
  struct Case {
    int width, height;
    engine::Vec3 footer;
    float backX;
  };
  const std::vector<Case> cases = {
      {1920, 1080, {90, 320, 0}, -1},  // tall
      {1024, 768, {64, 320, 0}, -2},   // squat; height over width exactly 0.75 moves the back button twice
      {1280, 800, {5, 5, 0}, -1},      // not listed: the footer stays
      {768, 1024, {5, 5, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    engine::GameObject& footer = e.scene().CreateObject("Footer");
    footer.transform().SetLocalPosition({5, 5, 0});
    footer.AddComponent<Footer>();
    engine::GameObject& back = e.scene().CreateObject("Back");
    back.AddComponent<Back>();
    Frame();
    EXPECT_EQ(footer.transform().localPosition(), c.footer);
    EXPECT_FLOAT_EQ(back.transform().position().x, c.backX);
    engine::Destroy(footer);
    engine::Destroy(back);
    Frame();
  }
}

// The larger of the two scales wins, so the picture may overhang but leaves no gap. For 720 x 1280
// the width needs 0.9 and the height 0.8, giving 720 x 1440; for 720 x 1760 the height needs 1.1,
// giving 880 x 1760.
TEST(FillScreenSize, CoversTheScreenKeepingThePicturesShape) {
  const struct {
    Vec2 screen, size;
  } cases[] = {{{720, 1280}, {720, 1440}}, {{960, 1280}, {960, 1920}}, {{720, 1760}, {880, 1760}}};
  for (const auto& c : cases) {
    Vec2 size = CoverSize({800, 1600}, c.screen);
    EXPECT_NEAR(size.x, c.size.x, 0.01f);
    EXPECT_NEAR(size.y, c.size.y, 0.01f);
  }
}

}  // namespace
}  // namespace zindra
