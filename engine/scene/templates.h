#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Templates (prefabs): named builders that make an object tree with its components
// configured. Level files and game code name them; an unknown name is an error, never a
// crash.
class Templates {
 public:
  // The builder receives a fresh root object named after the template and fills it in.
  using Builder = std::function<void(GameObject& root)>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();

  // Builds a copy in `scene`. Awake of every component runs once the whole tree exists,
  // Start before its first Update. Returns null (with a log line) for an unknown name.
  static GameObject* Instantiate(Scene& scene, const std::string& name, Vec3 position = {}, float rotation = 0,
                                 Transform* parent = nullptr);
};

// A reference to a template, as a field that a component holds.
struct Template {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Template&) const = default;
};

// Instantiates in the running engine's scene.
GameObject* Instantiate(const Template& what, Vec3 position = {}, float rotation = 0, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& name, Vec3 position = {}, float rotation = 0, Transform* parent = nullptr);

}  // namespace engine
