/*
 * Owns the game objects, takes their components through Awake, OnEnable, Start and the frame
 * steps, and frees what has been destroyed. Register files a component into flat lists, which
 * RunStep walks. Refresh compares a component's flags with the state of its object, makes the
 * callbacks that are due and queues Start, which RunStarts must deliver before the component gets
 * any frame step. Destroy marks or records a target; SweepDestroyed then makes the last callbacks,
 * takes the components out of the lists and deletes them, in that order, because the lists hold
 * raw pointers.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

// Unloading here, in the destructor's body, lets OnDisable and OnDestroy run while the scene's
// lists still exist.
Scene::~Scene() { Unload(false); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  // The reference survives later growth of objects_: the vector moves its unique_ptrs, not the
  // objects.
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

void Scene::Register(Component& component, uint8_t steps) {
  components_.push_back(&component);
  if (steps & kFixedUpdateStep) fixedUpdaters_.push_back(&component);
  if (steps & kUpdateStep) updaters_.push_back(&component);
  if (steps & kLateUpdateStep) lateUpdaters_.push_back(&component);
  // isOfKind is a dynamic_cast, so a component has to be fully constructed by the time it is
  // registered, or the index of its own type would miss it.
  for (KindIndex& index : kindIndexes_)
    if (index.isOfKind(&component)) index.members.push_back(&component);
}

// Scans all components once per kind; from then on Register and Unregister keep the index current.
const std::vector<Component*>& Scene::IndexKind(const void* key, bool (*isOfKind)(Component*)) const {
  KindIndex& index = kindIndexes_.emplace_back(KindIndex{key, isOfKind, {}});
  for (Component* c : components_)
    if (isOfKind(c)) index.members.push_back(c);
  return index.members;
}

// Erases in place and keeps the order of what remains. drop may look inside a component, so this
// must run before the component is deleted.
template <class Drop>
void Scene::Unregister(Drop drop) {
  auto eraseFrom = [&drop](std::vector<Component*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), drop), list.end());
  };
  for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) eraseFrom(*list);
  for (KindIndex& index : kindIndexes_) eraseFrom(index.members);
}

// Brings one component into line with its flags. A disabled component on an active object gets
// Awake but no OnEnable; a later call with enabled_ set goes straight to OnEnable. Each flag is
// set before its callback, so a nested Refresh does not repeat the call.
void Scene::Refresh(Component& c) {
  bool objectActive = c.gameObject().activeInHierarchy() && !c.IsDestroying();
  if (objectActive && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have deactivated or destroyed the object, so the answer is worked out again.
    objectActive = c.gameObject().activeInHierarchy() && !c.IsDestroying();
  }
  bool shouldLive = objectActive && c.enabled_ && c.awoken_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    c.OnEnable();
    if (!c.started_) QueueStart(c);
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    ++c.activationEpoch_;
    c.OnDisable();
  }
}

void Scene::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(Ref<Component>(c));
}

// Constructions nest: with depth 2 the inner call leaves 1 and returns, and the outermost one
// wakes everything.
void Scene::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // The list is taken out first, since an Awake may build another template and add to
  // pendingAwake_ during the walk.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& ref : pending)
    if (Component* c = ref.get()) Refresh(*c);
}

// Each pass takes the whole queue, and what its Starts add goes to the next pass. Anything left
// after 16 passes stays queued for the next call.
void Scene::RunStarts() {
  // Components made by a Start still start this frame, before any Update; the bound
  // only stops a template that makes itself forever.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped here for being disabled can be queued
      // again when Refresh next enables it.
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || c->IsDestroying()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {

bool Runs(const Component& c, bool started, bool live) { return started && live && !c.IsDestroying(); }

}  // namespace

template <void (Component::*Step)()>
void Scene::RunStep(const std::vector<Component*>& steppers) {
  // Index loop over the size at the start: components added meanwhile wait for the next step.
  for (size_t i = 0, n = steppers.size(); i < n; ++i) {
    Component* c = steppers[i];
    // The flags are read just before each call, so a component disabled or destroyed by an earlier
    // one in the same walk is skipped.
    if (Runs(*c, c->started_, c->live_)) (c->*Step)();
  }
}

void Scene::RunFixedUpdate() { RunStep<&Component::FixedUpdate>(fixedUpdaters_); }
void Scene::RunUpdate() { RunStep<&Component::Update>(updaters_); }
void Scene::RunLateUpdate() { RunStep<&Component::LateUpdate>(lateUpdaters_); }

// Unlike RunStep, this also visits live components whose Start has not run yet.
void Scene::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c->live_ && !c->IsDestroying()) fn(*c);
  }
}

void Scene::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayed_.push_back({Ref<GameObject>(object), {}, delay});
    return;
  }
  MarkDestroying(object);
}

void Scene::Destroy(Component& component, float delay) {
  if (delay > 0) {
    delayed_.push_back({{}, Ref<Component>(component), delay});
    return;
  }
  if (component.destroying_) return;
  component.destroying_ = true;
  component.gameObject().ComponentsChanged();
  destroyedComponents_.push_back(Ref<Component>(component));
}

// Marks the object and everything below it. Stopping at a marked object prevents double work;
// children attached to it later are picked up by the sweep.
void Scene::MarkDestroying(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  object.TreeChanged();
  anyMarked_ = true;
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Scene::SweepDestroyed(float dt) {
  // Delays count down in game time, frame by frame. Those still waiting move up in place;
  // marking what is due adds no delays, so the list does not change under the walk.
  for (auto& d : delayed_) d.due -= dt;
  size_t waiting = 0;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    const Delayed d = delayed_[i];
    // A delay of 0.5 with frames of 0.25 leaves 0.25 and waits, then reaches 0 and is due on the
    // second sweep. Entries whose target is already gone fall through and are dropped.
    if (d.due > 0) {
      delayed_[waiting++] = d;
    } else if (GameObject* o = d.object.get()) {
      MarkDestroying(*o);
    } else if (Component* c = d.component.get()) {
      Destroy(*c);
    }
  }
  delayed_.resize(waiting);

  // OnDisable/OnDestroy may destroy more: repeat until nothing new is marked.
  for (int pass = 0; pass < 16 && (anyMarked_ || !destroyedComponents_.empty()); ++pass) {
    // Taken out so that a Destroy made by the callbacks below lands in a fresh list for the next
    // pass.
    auto components = std::move(destroyedComponents_);
    destroyedComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      // Components of a dying object are left to the object part of the sweep.
      if (!c || c->gameObject().IsDestroying()) continue;
      if (c->live_) {
        c->live_ = false;
        ++c->activationEpoch_;
        c->OnDisable();
      }
      c->OnDestroy();
    }
    // Deletion waits for a second loop, so during the callbacks above the other components of the
    // batch still exist.
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->gameObject().IsDestroying()) continue;
      auto& owned = c->gameObject().components_;
      Unregister([c](Component* listed) { return listed == c; });
      // Fetched now because the erase below deletes c.
      GameObject& object = c->gameObject();
      owned.erase(std::remove_if(owned.begin(), owned.end(), [c](auto& p) { return p.get() == c; }), owned.end());
      object.ComponentsChanged();
    }

    if (!anyMarked_) continue;
    // Reset before the callbacks, so that a mark made by one of them asks for another pass.
    anyMarked_ = false;
    // Objects parented under a dying object after it was marked die with it.
    for (auto& o : objects_)
      if (!o->destroying_)
        for (Transform* p = o->transform().parent(); p; p = p->parent())
          if (p->gameObject().destroying_) {
            MarkDestroying(*o);
            break;
          }
    std::vector<GameObject*> dying;
    for (auto& o : objects_)
      if (o->destroying_) dying.push_back(o.get());
    std::vector<Ref<GameObject>> dyingRefs(dying.begin(), dying.end());
    for (auto& ref : dyingRefs) {
      GameObject* o = ref.get();
      if (!o) continue;
      // Walks by index and rereads the size, because a callback may add components and move the
      // vector's storage.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) {
          c->live_ = false;
          ++c->activationEpoch_;
          c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
      }
    }
    // Marks made during those callbacks are swept in the next pass; remove this batch.
    for (auto& ref : dyingRefs) {
      GameObject* o = ref.get();
      if (!o) continue;
      Transform* parent = o->transform().parent();
      // Cuts the top of each dying tree from a surviving parent, whose child list would otherwise
      // keep a dangling pointer.
      if (parent && !parent->gameObject().destroying_) o->transform().SetParent(nullptr, false);
    }
    // Only objects collected before the callbacks are deleted now; one marked during them has not
    // had its own callbacks yet.
    std::unordered_set<GameObject*> batch(dying.begin(), dying.end());
    // This goes by the mark, so it also unlists components of objects marked during the callbacks.
    // The next pass still reaches those through their objects.
    Unregister([](Component* c) { return c->gameObject().destroying_; });
    std::vector<std::unique_ptr<GameObject>> survivors;
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : objects_) (batch.count(o.get()) ? doomed : survivors).push_back(std::move(o));
    objects_ = std::move(survivors);
    // Children before parents, so no transform outlives the one it points at.
    while (!doomed.empty()) doomed.pop_back();
  }
}

// Marks roots, and MarkDestroying takes their children along, so dontDestroyOnLoad counts on a
// root alone.
void Scene::Unload(bool keepPersistent) {
  for (auto& o : objects_)
    if (!o->transform().parent() && !(keepPersistent && o->dontDestroyOnLoad())) MarkDestroying(*o);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) {
                                  // A delayed component is judged by its object, so delays on kept
                                  // objects live on.
                                  GameObject* o = d.object.get();
                                  if (!o && d.component) o = &d.component->gameObject();
                                  return !o || o->IsDestroying();
                                }),
                 delayed_.end());
  // A step of zero sweeps at once without advancing the remaining delays.
  SweepDestroyed(0);
}

// Returns the first match in creation order; inactive and marked objects are passed over, as in
// the tag searches below.
GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

}  // namespace engine
