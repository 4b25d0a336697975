/*
 * Keeps one program-wide registry of builder functions by name and turns a name into an object
 * tree. Instantiate makes a root, lets the builder fill it and then places it, all inside one
 * construction bracket of the scene. The free functions do the same in the running engine's scene.
 */
#include "engine/scene/templates.h"

#include <map>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
  // Created on first use, so registering during static initialization works in any order.
  static std::map<std::string, Templates::Builder> registry;
  return registry;
}
}  // namespace

// Registering a name again replaces its builder.
void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (auto& [name, builder] : Registry()) names.push_back(name);
  return names;
}

void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(Scene& scene, const std::string& name, Vec3 position, float rotation,
                                   Transform* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("unknown template \"" + name + "\"");
    return nullptr;
  }
  scene.BeginConstruction();
  GameObject& root = scene.CreateObject(name, parent);
  it->second(root);
  // Placed after the builder, overriding any root position or rotation it set, and before
  // EndConstruction, so Awake already sees the final place.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  scene.EndConstruction();
  return &root;
}

GameObject* Instantiate(const Template& what, Vec3 position, float rotation, Transform* parent) {
  return Templates::Instantiate(Engine::Get().scene(), what.name, position, rotation, parent);
}

GameObject* Instantiate(const std::string& name, Vec3 position, float rotation, Transform* parent) {
  return Templates::Instantiate(Engine::Get().scene(), name, position, rotation, parent);
}

}  // namespace engine
