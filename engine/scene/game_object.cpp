/*
 * Holds an object's components and carries changes of its active state down the tree. SetActive
 * and reparenting lead to RefreshActivation, which hands each component to the scene's Refresh,
 * then goes on to the children. Changes of shape also renew the root's tree version.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, newest first, while the object is still whole.
  while (!components_.empty()) {
    // Remembered answers are raw pointers into components_; they are dropped on every pass because
    // a component's destructor may look others up again.
    lookups_.Forget();
    components_.pop_back();
  }
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

bool GameObject::dontDestroyOnLoad() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (t->gameObject().dontDestroyOnLoad_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  TreeChanged();
  RefreshActivation();
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
  if (wasActiveInHierarchy != activeInHierarchy()) RefreshActivation();
}

void GameObject::TreeChanged() {
  GameObject* root = this;
  while (Transform* parent = root->transform_.parent()) root = &parent->gameObject();
  // The counter is shared by all objects, so a value seen on one root never turns up on another.
  root->treeVersion_ = ++lastTreeVersion_;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t steps) {
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  scene_.Register(c, steps);
  // During construction Awake waits in the queue, and RefreshActivation skips components not yet
  // awoken for the same reason.
  if (scene_.constructionDepth_ > 0) {
    scene_.pendingAwake_.push_back(Ref<Component>(c));
    return;
  }
  scene_.Refresh(c);
}

void GameObject::RefreshActivation() {
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (scene_.constructionDepth_ > 0 && !c.awoken_) continue;
    scene_.Refresh(c);
  }
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActivation();
}

}  // namespace engine
