#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_lookups.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A named, tagged object in a scene with a transform and components. Made by
// Scene::CreateObject or from a template; destroyed (deferred) by Scene::Destroy.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  bool IsDestroying() const { return destroying_; }
  // Survives scene loads (the persistent services object).
  bool dontDestroyOnLoad() const;
  void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }

  // Adds a component. Its Awake runs at once when the object is active, unless the
  // object is being built from a template: then it runs when the template is complete.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), OverriddenSteps<T>());
    return ref;
  }

  // The first live component of kind T (or null); answers are remembered until the
  // object's components change, so asking every frame costs no casts.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(Lookup<T>().first);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    return out;
  }
  // Calls fn(T&) for each live component of kind T, in order, without making a list.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    ComponentLookups::Answer answer = Lookup<T>();
    if (answer.count == 1) fn(*static_cast<T*>(answer.first));
    if (answer.count < 2) return;
    // Index loop: fn may add components.
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroying_) fn(*t);
  }
  // Depth-first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Meaningful on a root object: it takes a new value, never used before, whenever its
  // tree changes shape: an object joins, leaves or moves among its siblings, is activated
  // or deactivated or marked for destruction, or gains or loses a component. What was
  // worked out from the tree's shape stays good while this reads the same.
  uint64_t treeVersion() const { return treeVersion_; }

  // Called by Transform after reparenting: runs OnEnable/OnDisable where the effective
  // active state of this subtree changed.
  void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;

  template <class T>
  ComponentLookups::Answer Lookup() const {
    const void* key = ComponentLookups::KeyOf<T>();
    ComponentLookups::Answer answer;
    if (lookups_.Find(key, answer)) return answer;
    for (auto& c : components_) {
      auto* t = dynamic_cast<T*>(c.get());
      if (!t || c->destroying_) continue;
      if (answer.count++ == 0) answer.first = t;
    }
    lookups_.Remember(key, answer);
    return answer;
  }
  // Called whenever a component is added, marked for destruction or removed.
  void ComponentsChanged() {
    lookups_.Forget();
    TreeChanged();
  }
  // Gives the root of this object's tree a new treeVersion.
  void TreeChanged();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    for (Transform* child : transform_.children())
      child->gameObject().template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component, uint8_t steps);
  // Brings each component's enable state in line with the hierarchy, recursively.
  void RefreshActivation();

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable ComponentLookups lookups_;
  static inline uint64_t lastTreeVersion_ = 0;
  uint64_t treeVersion_ = ++lastTreeVersion_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

// Inline: the frame steps ask these of every component they walk.
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline bool Component::IsDestroying() const { return destroying_ || gameObject_->IsDestroying(); }

}  // namespace engine
