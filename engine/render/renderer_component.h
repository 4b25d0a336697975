#pragma once

#include <string>

#include "engine/render/sorting.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteBatcher;

// Base of everything the frame renderer draws from the scene: it sorts by sorting layer,
// order in layer, then the object's world z.
class RendererComponent : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Draws the same quads frame after frame (a backdrop, a level's track): those at the
  // back of the frame are then drawn once into a layer and the layer is reused (see
  // SpriteBatcher). Only a hint; a static renderer may still change.
  bool isStatic = false;

  SortKey sortKey() const;
  // Submits this frame's quads.
  virtual void Submit(SpriteBatcher& batcher) = 0;
};

}  // namespace engine
