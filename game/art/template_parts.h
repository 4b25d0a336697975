#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/art/game_art.h"

// Pieces the object templates of the board are built from.
namespace zindra::template_parts {

// A child of `parent` named `name`, at `localPosition` from it.
inline engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                                 engine::Vec3 localPosition = {}) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

// Shows the board picture `picture` on `object`, drawn in sorting order `order`.
inline engine::SpriteRenderer& Picture(engine::GameObject& object, const std::string& picture, int order,
                                       engine::BlendMode blend = engine::BlendMode::Alpha) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = GameArt::Get().Sprite(picture);
  renderer.sortingOrder = order;
  renderer.blend = blend;
  return renderer;
}

}  // namespace zindra::template_parts
