#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

// Owns the game objects of the running game and walks their components through the
// frame steps. Walks are over the list as it stood when the step began: components added
// during a step run from the next one; destroyed ones get no further callbacks and are
// swept at the end of the frame.
class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Deferred: the object (with its children) or component goes at the end of the frame,
  // or at the end of the first frame at least `delay` seconds of game time later.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component, float delay = 0);

  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Live components of kind T on active objects, in creation order. Each kind asked for is
  // indexed from then on, so the answer costs the kind's own count, not the scene's.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : ComponentsOfKind<T>())
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->gameObject().activeInHierarchy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : ComponentsOfKind<T>())
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->gameObject().activeInHierarchy())
        out.push_back(t);
    return out;
  }

  // Objects in creation order (including ones marked for destruction this frame).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Component*>& components() const { return components_; }
  size_t objectCount() const { return objects_.size(); }

  // While a template is being built, Awake of its components waits for the whole tree.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();

  // Frame steps, called by the Engine.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ForEachLiveComponent(const std::function<void(Component&)>& fn);
  // End of frame: destroys what was marked, and what a delay (counted down by deltaTime) made due.
  void SweepDestroyed(float deltaTime);
  // Destroys every object except those kept across scene loads (all of them with keepPersistent false).
  void Unload(bool keepPersistent);

 private:
  friend class GameObject;
  friend class Component;

  // The registered components that are of one kind, kept up to date from the first time
  // the kind is asked for.
  struct KindIndex {
    const void* key;
    bool (*isOfKind)(Component*);
    std::vector<Component*> members;
  };
  template <class T>
  const std::vector<Component*>& ComponentsOfKind() const {
    const void* key = ComponentLookups::KeyOf<T>();
    for (const KindIndex& index : kindIndexes_)
      if (index.key == key) return index.members;
    return IndexKind(key, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  }
  const std::vector<Component*>& IndexKind(const void* key, bool (*isOfKind)(Component*)) const;
  // Removes the components matching drop from every list of components the scene keeps.
  template <class Drop>
  void Unregister(Drop drop);

  void Register(Component& component, uint8_t steps);
  void MarkDestroying(GameObject& object);
  void QueueStart(Component& component);
  // One of FixedUpdate, Update, LateUpdate over the components that have it.
  template <void (Component::*Step)()>
  void RunStep(const std::vector<Component*>& steppers);
  void Refresh(Component& component);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The components of components_ (in the same order) that have each step.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  mutable std::deque<KindIndex> kindIndexes_;  // a deque: answers stay put as kinds are added
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  struct Delayed {
    Ref<GameObject> object;
    Ref<Component> component;
    float due;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<Component>> destroyedComponents_;
  bool anyMarked_ = false;
  int constructionDepth_ = 0;
};

}  // namespace engine
