/*
 * Builds a component's sort key from its layer's list position, its order and its world z.
 */
#include "engine/render/renderer_component.h"

#include "engine/scene/game_object.h"

namespace engine {

SortKey RendererComponent::sortKey() const {
  return {SortingLayers::Value(sortingLayerName), sortingOrder, transform().position().z};
}

}  // namespace engine
