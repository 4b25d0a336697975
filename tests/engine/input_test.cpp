/*
 * Tests how raw pointer, touch and key events become per-frame state and calls on scene objects.
 * Pushed events wait until the engine runs a frame, which then updates what is held, pressed and
 * released, finds the object under a new press and sends it down, drag and up. The tests therefore
 * push events, run a frame and compare the state or a log. The last test checks that a key can be
 * taken after input is read but before scripts see it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Key;
using engine::Vec2;
using engine::Vec3;
using Log = std::vector<std::string>;

// Logs each pointer call under its object's name. The objects of a test share one log, so it also
// shows the order between them and any call that reached the wrong one.
class PointerRecorder : public engine::Component {
 public:
  explicit PointerRecorder(Log& log) : log_(log) {}
  void OnPointerDown() override { log_.push_back(gameObject().name() + " down"); }
  void OnPointerDrag() override { log_.push_back(gameObject().name() + " drag"); }
  void OnPointerUp() override { log_.push_back(gameObject().name() + " up"); }

 private:
  Log& log_;
};

void Frame(Engine& e) { e.Iterate(Engine::kHeadlessFrame); }

// One input device: how to push its down and up events, and how to read the three states they lead
// to. This lets a single test body check mouse, touch and keys against the same rules.
struct PressCase {
  const char* name;
  std::function<void(Input&)> down, up;
  std::function<bool(const Input&)> held, pressed, released;
};

class PressedState : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressedState, PressAndReleaseReadTrueForExactlyOneFrame) {
  const PressCase& c = GetParam();
  Engine e;
  Input& in = e.input();
  // Reads held, pressed and released, in that order, which is the order of the expected lists
  // below.
  auto state = [&] { return std::vector<bool>{c.held(in), c.pressed(in), c.released(in)}; };

  c.down(in);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false})) << "events wait for the frame";
  Frame(e);
  EXPECT_EQ(state(), (std::vector<bool>{true, true, false}));
  Frame(e);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  c.down(in);  // auto-repeat or a second device while held: no new press
  Frame(e);
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false}));
  c.up(in);
  Frame(e);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, true}));
  Frame(e);
  EXPECT_EQ(state(), (std::vector<bool>{false, false, false}));

  // A tap inside one frame is both pressed and released in it.
  c.down(in);
  c.up(in);
  Frame(e);
  // Held is already false at the end of the frame, so code that looks only at held would miss the
  // tap.
  EXPECT_EQ(state(), (std::vector<bool>{false, true, true}));
}

// The key case pushes Escape but reads Back, so it also checks that the first counts as the
// second. The touch case uses id 7 to show that a finger's id needn't start at 0.
INSTANTIATE_TEST_SUITE_P(
    Devices, PressedState,
    ::testing::Values(
        PressCase{"Mouse", [](Input& i) { i.PushPointerDown({5, 5}); }, [](Input& i) { i.PushPointerUp({5, 5}); },
                  [](const Input& i) { return i.held(); }, [](const Input& i) { return i.pressedThisFrame(); },
                  [](const Input& i) { return i.releasedThisFrame(); }},
        PressCase{"Touch", [](Input& i) { i.PushTouchDown(7, {5, 5}); }, [](Input& i) { i.PushTouchUp(7, {5, 5}); },
                  [](const Input& i) { return i.held(); }, [](const Input& i) { return i.pressedThisFrame(); },
                  [](const Input& i) { return i.releasedThisFrame(); }},
        PressCase{"BackKey", [](Input& i) { i.PushKeyDown(Key::Escape); }, [](Input& i) { i.PushKeyUp(Key::Escape); },
                  [](const Input& i) { return i.KeyHeld(Key::Back); },
                  [](const Input& i) { return i.KeyPressed(Key::Back); },
                  [](const Input& i) { return i.KeyReleased(Key::Back); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Two overlapping boxes; the front one is nearer the viewer (lower z). Screen pixels map
// to world units at 100 to 1.
class PointerObjects : public ::testing::Test {
 protected:
  PointerObjects() {
    // Both directions are given: screen (40, 0) is world (0.4, 0) and back. The boxes are one unit
    // wide, so "back" covers x from -0.5 to 0.5 and "front" from 0 to 1, and they share 0 to 0.5.
    e.input().SetScreenMapping([](Vec2 s) { return s / 100; }, [](Vec2 w) { return w * 100; });
    Make("back", {0, 0, 0});
    Make("front", {0.5f, 0, -1});
  }
  GameObject& Make(const std::string& name, Vec3 at) {
    GameObject& o = e.scene().CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>(Vec2{1, 1});
    o.AddComponent<PointerRecorder>(log);
    return o;
  }

  Engine e;
  Log log;
};

TEST_F(PointerObjects, TopmostHitGetsDownDragAndUpEvenWhenReleasedElsewhere) {
  Input& in = e.input();
  in.PushPointerDown({40, 0});  // world (0.4, 0): inside both
  Frame(e);
  EXPECT_EQ(log, (Log{"front down"}));
  EXPECT_EQ(in.pressedObject()->name(), "front");
  EXPECT_EQ(in.worldPosition(), (Vec2{0.4f, 0}));

  Frame(e);  // held still: no drag
  in.PushPointerMove({45, 0});
  Frame(e);
  // The pointer moves and is released within one frame, far from both boxes. The pressed object
  // still gets its up, but no drag for that frame.
  in.PushPointerMove({900, 900});
  in.PushPointerUp({900, 900});
  Frame(e);
  EXPECT_EQ(log, (Log{"front down", "front drag", "front up"}));
  EXPECT_EQ(in.pressedObject(), nullptr);

  // Only the back box is under this point.
  in.PushPointerDown({-40, 0});
  // Down and up in the same frame both reach the object, in that order.
  in.PushPointerUp({-40, 0});
  Frame(e);
  EXPECT_EQ(log, (Log{"front down", "front drag", "front up", "back down", "back up"}));
}

TEST_F(PointerObjects, APressOnUiReachesNoObject) {
  Input& in = e.input();
  // Treats every screen point with y above 0 as UI. The press at (40, 10) also lies over both
  // boxes, so only the UI test keeps it from them.
  in.SetUiHitTest([](Vec2 s) { return s.y > 0; });
  in.PushPointerDown({40, 10});
  Frame(e);
  EXPECT_TRUE(in.IsPointerOverUI());
  EXPECT_TRUE(in.pressedThisFrame());
  in.PushPointerMove({40, -10});  // leaving the UI does not hand the press to the object
  Frame(e);
  in.PushPointerUp({40, -10});
  Frame(e);
  EXPECT_FALSE(in.IsPointerOverUI());
  EXPECT_TRUE(log.empty());

  // The UI's claim lasts for one press: a new one outside it reaches the object again.
  in.PushPointerDown({40, -10});
  Frame(e);
  EXPECT_EQ(log, (Log{"front down"}));
}

TEST_F(PointerObjects, TheFirstFingerIsThePointerAndOthersAreIgnored) {
  Input& in = e.input();
  // Finger 1 takes the pointer and keeps it until it lifts. The second finger and the mouse press
  // far from the boxes, and neither their moves nor their releases may end or shift the first
  // press.
  in.PushTouchDown(1, {40, 0});
  in.PushTouchDown(2, {-5000, 0});
  in.PushPointerDown({-5000, 0});
  Frame(e);
  in.PushTouchMove(2, {-6000, 0});
  in.PushTouchUp(2, {-6000, 0});
  in.PushPointerUp({-6000, 0});
  Frame(e);
  EXPECT_TRUE(in.held());
  EXPECT_EQ(in.screenPosition(), (Vec2{40, 0}));
  EXPECT_EQ(log, (Log{"front down"}));

  in.PushTouchMove(1, {60, 0});
  in.PushTouchUp(1, {60, 0});
  Frame(e);
  EXPECT_FALSE(in.held());
  EXPECT_EQ(log, (Log{"front down", "front up"}));
}

TEST_F(PointerObjects, APressedObjectThatIsDestroyedIsForgotten) {
  Input& in = e.input();
  in.PushPointerDown({40, 0});
  Frame(e);
  // Destroyed while still pressed: the object gets neither drag nor up, and the press isn't handed
  // to the box behind it.
  engine::Destroy(*in.pressedObject());
  in.PushPointerMove({50, 0});
  Frame(e);
  in.PushPointerUp({50, 0});
  Frame(e);
  EXPECT_EQ(log, (Log{"front down"}));
  EXPECT_EQ(in.pressedObject(), nullptr);
}

}  // namespace

namespace {

// What a scene script sees of two keys in its Update.
class KeyReader : public engine::Component {
 public:
  struct Seen {
    bool backHeld, backPressed, backReleased, spacePressed;
    bool operator==(const Seen&) const = default;
  };
  // Adds one entry per frame, so the position in the list is the frame's number.
  void Update() override {
    const Input& in = engine::Engine::Get().input();
    seen.push_back({in.KeyHeld(Key::Back), in.KeyPressed(Key::Back), in.KeyReleased(Key::Back),
                    in.KeyPressed(Key::Space)});
  }
  std::vector<Seen> seen;
};

TEST(ConsumeKey, AKeyTakenAfterInputIsUnseenByScriptsForThatFrameOnly) {
  Engine e;
  Input& in = e.input();
  auto& reader = e.scene().CreateObject("reader").AddComponent<KeyReader>();
  bool take = true;
  // This handler runs after the frame's events are applied and before the components' Update, the
  // one point where taking a key can hide it from scripts.
  e.afterInput.Subscribe([&] {
    if (take && (in.KeyPressed(Key::Back) || in.KeyReleased(Key::Back))) in.ConsumeKey(Key::Back);
  });

  in.PushKeyDown(Key::Back);
  in.PushKeyDown(Key::Space);
  Frame(e);  // taken on its press
  Frame(e);  // still down, not taken again
  take = false;
  in.PushKeyUp(Key::Back);
  Frame(e);
  in.ConsumeKey(Key::Count);  // no such key: nothing happens
  Frame(e);

  using Seen = KeyReader::Seen;
  // In the first frame Back is hidden entirely while Space still shows, so only the taken key is
  // affected. In the second Back reads as held but not pressed, because the press isn't made up
  // for later. The third shows the release, as taking is off by then.
  EXPECT_EQ(reader.seen, (std::vector<Seen>{{false, false, false, true},
                                            {true, false, false, false},
                                            {false, false, true, false},
                                            {false, false, false, false}}));
}

}  // namespace
