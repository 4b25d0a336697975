/*
 * Exercises the engine's scene layer: lifecycle callbacks, destruction, activation, templates,
 * transforms, lookup and scene loading. Each test builds its own Engine, creates objects through
 * its scene and, where time matters, steps it with Iterate by a fixed headless frame, so frame
 * counts and callback order are exact. Components report through a log or counters that live
 * outside the engine and are held by reference. Those must be declared before the Engine, because
 * locals are destroyed in reverse order and a component may still write while the engine shuts
 * down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/templates.h"

namespace engine {
namespace {

// Writes every lifecycle call it gets into a shared journal, as "name:Step".
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  // Optional hook that lets a test act from inside the Update step. It runs after the Update entry
  // is logged; an empty function is skipped.
  std::function<void()> onUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (auto call = onUpdate) call();  // a copy: the call may reset onUpdate
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { log_.push_back(name_ + ":" + step); }
  // Held by reference so that several journals can write to one vector, which keeps their calls in
  // true order across objects. The vector must outlive the component.
  std::vector<std::string>& log_;
  std::string name_;
};

// Matches whole entries only, so the "name:Step" text must be exact. It suits tests that care how
// often a call came rather than where it falls in the order.
int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(Scene, LifecycleOrderWithinFirstFrames) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  GameObject& obj = e.scene().CreateObject("a");
  obj.AddComponent<Journal>(log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"})) << "Awake and OnEnable run at creation";

  log.clear();
  // 1/60 s is less than one 0.02 s fixed step: the first frame has no fixed step.
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));

  log.clear();
  // Two frames add up to about 0.033 s, which holds one 0.02 s fixed step. FixedUpdate comes
  // before Update, and Start does not run again.
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Scene, ObjectMadeDuringUpdateStartsNextFrame) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  auto& maker = e.scene().CreateObject("maker").AddComponent<Journal>(log, "maker");
  // The hook clears itself first so that only one child is ever made, although maker keeps
  // updating in the next frame.
  maker.onUpdate = [&] {
    maker.onUpdate = nullptr;
    e.scene().CreateObject("child").AddComponent<Journal>(log, "child");
  };
  e.Iterate(Engine::kHeadlessFrame);
  // Awake runs inside AddComponent, even in the middle of a step, while Start and the per-frame
  // steps wait for the next frame.
  EXPECT_EQ(Count(log, "child:Awake"), 1);
  EXPECT_EQ(Count(log, "child:Start"), 0);
  EXPECT_EQ(Count(log, "child:Update"), 0);
  EXPECT_EQ(Count(log, "child:LateUpdate"), 0) << "iteration is over a snapshot of the step";
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(Count(log, "child:Start"), 1);
  EXPECT_EQ(Count(log, "child:Update"), 1);
}

TEST(Scene, DestructionIsDeferredAndHandlesReadNullAfter) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  GameObject& parent = e.scene().CreateObject("parent");
  GameObject& child = e.scene().CreateObject("child", &parent.transform());
  auto& pj = parent.AddComponent<Journal>(log, "parent");
  child.AddComponent<Journal>(log, "child");
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Journal> journalRef(pj);

  auto& killer = e.scene().CreateObject("killer").AddComponent<Journal>(log, "killer");
  killer.onUpdate = [&] {
    killer.onUpdate = nullptr;
    // Destroy only marks the object here. The handles still resolve inside this callback and go
    // null once Iterate has finished the frame.
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parentRef->IsDestroying());
  };
  // killer is newest, so the parent updated before the Destroy call this frame.
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children die with their parent";
  EXPECT_FALSE(journalRef);
  // The parent had its Update earlier in this frame, so a missing LateUpdate shows that the mark
  // takes effect at once, before the object is removed.
  EXPECT_EQ(Count(log, "parent:LateUpdate"), 0) << "no callbacks after Destroy";
  EXPECT_EQ(Count(log, "parent:OnDisable"), 1);
  EXPECT_EQ(Count(log, "parent:OnDestroy"), 1);
  EXPECT_EQ(Count(log, "child:OnDestroy"), 1);
  // Parent and child are both gone, which leaves only killer.
  EXPECT_EQ(e.scene().objectCount(), 1u);
}

TEST(Scene, DestroyAfterDelayCountsGameTime) {
  Engine e;
  GameObject& obj = e.scene().CreateObject("a");
  Ref<GameObject> ref(obj);
  Destroy(obj, 0.5f);
  int frames = 0;
  // The cap ends the loop if the object never dies, so a failure shows up as a wrong count instead
  // of a hang.
  while (ref && frames < 100) {
    e.Iterate(Engine::kHeadlessFrame);
    ++frames;
  }
  // 30 frames of 1/60 s make 0.5 s.
  EXPECT_EQ(frames, 30);
}

TEST(Scene, ReusedSlotNeverAnswersAnOldHandle) {
  Engine e;
  Ref<GameObject> old(e.scene().CreateObject("old"));
  Destroy(*old);
  // Destruction is deferred, so a frame has to pass before the old object is gone and fresh can be
  // created after it.
  e.Iterate(Engine::kHeadlessFrame);
  GameObject& fresh = e.scene().CreateObject("fresh");
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Scene, DeactivationRunsOnDisableAndReactivationOnEnableOnly) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  GameObject& parent = e.scene().CreateObject("parent");
  GameObject& child = e.scene().CreateObject("child", &parent.transform());
  child.AddComponent<Journal>(log, "child");
  // Gets Start out of the way, so the log compared below holds only what the switch off and on
  // causes.
  e.Iterate(Engine::kHeadlessFrame);
  log.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // A whole frame passes while the parent is inactive, and the child must add nothing to the log
  // in it.
  e.Iterate(Engine::kHeadlessFrame);
  parent.SetActive(true);
  e.Iterate(Engine::kHeadlessFrame);
  // Neither Awake nor Start repeats. The single FixedUpdate belongs to the third frame: about
  // 0.013 s left over plus 0.017 s gives 0.03 s, enough for one 0.02 s step.
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "child:OnEnable", "child:FixedUpdate", "child:Update",
                                           "child:LateUpdate"}));
}

// Components that override only some steps, some through a base class. The counts live
// outside, so they can be read after the component is gone.
struct StepCounts {
  int fixed = 0, updates = 0, late = 0;
};
// Overrides no step itself; it only hands the outside counters to the classes below, so each of
// them has exactly the steps it declares or inherits.
class StepCounter : public Component {
 public:
  explicit StepCounter(StepCounts& counts) : counts_(counts) {}

 protected:
  StepCounts& counts_;
};
class LateOnly : public StepCounter {
 public:
  using StepCounter::StepCounter;
  void LateUpdate() override { ++counts_.late; }
};
class UpdatesInBase : public StepCounter {
 public:
  using StepCounter::StepCounter;
  void Update() override { ++counts_.updates; }
};
// Mixes both cases: FixedUpdate is its own override, while Update comes only from UpdatesInBase.
class InheritsUpdate : public UpdatesInBase {
 public:
  using UpdatesInBase::UpdatesInBase;
  void FixedUpdate() override { ++counts_.fixed; }
};

// The scene walks each step over the components that have it: every override must be
// reached however it was inherited, and none after its component was destroyed.
TEST(Scene, EachStepReachesEveryOverrideAndStopsAtDestruction) {
  StepCounts late, inherits, doomedLate, doomedUpdate;
  Engine e;
  GameObject& obj = e.scene().CreateObject("a");
  obj.AddComponent<LateOnly>(late);
  obj.AddComponent<InheritsUpdate>(inherits);
  GameObject& doomed = e.scene().CreateObject("doomed");
  doomed.AddComponent<LateOnly>(doomedLate);
  auto& updater = doomed.AddComponent<UpdatesInBase>(doomedUpdate);
  for (int i = 0; i < 3; ++i) e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(late.late, 3);
  EXPECT_EQ(inherits.updates, 3) << "an Update from the base class";
  EXPECT_EQ(inherits.fixed, 2) << "0.02 s fixed steps in three frames of 1/60 s";
  EXPECT_EQ(doomedLate.late, 3);
  EXPECT_EQ(doomedUpdate.updates, 3);

  // Destroys one component, not its object, so the LateOnly beside it goes on and reaches 4.
  Destroy(updater);
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(doomedUpdate.updates, 3) << "no Update once destroyed";
  EXPECT_EQ(doomedLate.late, 4);
  Destroy(doomed);
  for (int i = 0; i < 3; ++i) e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(doomedLate.late, 4) << "nor with its object";
  // Three frames, then one, then three more make 7: the surviving object misses none while others
  // are destroyed.
  EXPECT_EQ(late.late, 7);
  EXPECT_EQ(inherits.updates, 7);
}

TEST(Scene, InactiveObjectAwakesOnFirstActivation) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  GameObject& obj = e.scene().CreateObject("a");
  // Must come before AddComponent, which would otherwise run Awake and OnEnable at once.
  obj.SetActive(false);
  obj.AddComponent<Journal>(log, "a");
  EXPECT_TRUE(log.empty());
  // Both callbacks run inside SetActive itself; no frame is needed.
  obj.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST(Scene, TemplateAwakesAfterWholeTreeIsBuilt) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  bool childExistedAtAwake = false;
  struct Probe : Component {
    bool* seen = nullptr;
    // Writes through a pointer that the builder sets only after AddComponent returns, so Awake has
    // to be held back until then. Finding "part" further shows that it waits for children added
    // later in the builder.
    void Awake() override { *seen = transform().Find("part") != nullptr; }
  };
  Templates::Register("Thing", [&](GameObject& root) {
    root.SetTag("Sphere");
    root.AddComponent<Probe>().seen = &childExistedAtAwake;
    GameObject& part = root.scene().CreateObject("part", &root.transform());
    part.AddComponent<Journal>(log, "part");
  });
  GameObject* made = Instantiate("Thing", {1, 2, 0}, 90);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(childExistedAtAwake);
  EXPECT_EQ(made->tag(), "Sphere");
  EXPECT_FLOAT_EQ(made->transform().position().x, 1);
  EXPECT_FLOAT_EQ(made->transform().rotation(), 90);
  EXPECT_EQ(Count(log, "part:Awake"), 1);
  EXPECT_EQ(Instantiate("NoSuchThing"), nullptr);
  // The builder captures this test's locals by reference, and registration is not tied to the
  // Engine object, so it is dropped before those locals go away.
  Templates::Clear();
}

TEST(Transform, ParentChildWorldMath) {
  Engine e;
  GameObject& parent = e.scene().CreateObject("parent");
  GameObject& child = e.scene().CreateObject("child", &parent.transform());
  parent.transform().SetPosition({2, 0, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale(2);
  // Scale, then rotation, then offset: (1, 0, -1) doubled is (2, 0, -2), turned by 90 degrees it
  // is (0, 2, -2), and moved by (2, 0, 0) it ends at (2, 2, -2). Scale applies to z as well.
  child.transform().SetLocalPosition({1, 0, -1});
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, -2, 1e-5);
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);

  // Moving the child in world space and reparenting with the world position kept.
  child.transform().SetPosition({5, 5, 0});
  EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
  // With no parent, local values equal world values. The position stays at 5, and the local scale
  // becomes 2 because the child takes over the scale its parent gave it.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().localPosition().x, 5, 1e-4);
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);
  EXPECT_EQ(parent.transform().childCount(), 0);

  // No cycles.
  child.transform().SetParent(&parent.transform());
  // The parent would become a descendant of itself, so the call leaves it as a root.
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(Scene, FindByNameTagAndType) {
  std::vector<std::string> log;  // outlives the engine, which journals OnDestroy at shutdown
  Engine e;
  GameObject& a = e.scene().CreateObject("cannon");
  a.SetTag("Cannon");
  a.AddComponent<Journal>(log, "a");
  // Shares the tag with the cannon but is inactive, so a tag search must return the cannon alone.
  GameObject& hidden = e.scene().CreateObject("hidden");
  hidden.SetTag("Cannon");
  hidden.SetActive(false);
  EXPECT_EQ(e.scene().Find("cannon"), &a);
  EXPECT_EQ(e.scene().FindWithTag("Cannon"), &a);
  EXPECT_EQ(e.scene().FindGameObjectsWithTag("Cannon").size(), 1u) << "inactive objects are not found";
  EXPECT_NE(e.scene().FindObjectOfType<Journal>(), nullptr);
}

TEST(Scene, LoadSceneKeepsPersistentObjects) {
  Engine e;
  int mapBuilds = 0;
  e.RegisterScene(0, "Start", [](Scene& s) { s.CreateObject("splash"); });
  e.RegisterScene(1, "Map", [&](Scene& s) {
    ++mapBuilds;
    s.CreateObject("map");
  });
  std::string loaded;
  e.sceneLoaded.Subscribe([&](const std::string& name) { loaded = name; });
  e.LoadSceneImmediately(0);
  GameObject& services = e.scene().CreateObject("services");
  // Exempts this object from the clearing that a scene load does; splash has no such mark and
  // disappears.
  services.SetDontDestroyOnLoad(true);
  Ref<GameObject> servicesRef(services);
  // True means the request was accepted. The builder itself runs during the next Iterate.
  EXPECT_TRUE(e.LoadScene("Map"));
  EXPECT_EQ(mapBuilds, 0) << "loading waits for the end of the frame";
  e.Iterate(Engine::kHeadlessFrame);
  EXPECT_EQ(mapBuilds, 1);
  EXPECT_EQ(loaded, "Map");
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_TRUE(servicesRef);
  EXPECT_EQ(e.scene().Find("splash"), nullptr);
  EXPECT_NE(e.scene().Find("map"), nullptr);
  // Only indices 0 and 1 are registered, so the request is refused through the return value.
  EXPECT_FALSE(e.LoadScene(7));
}

}  // namespace
}  // namespace engine
