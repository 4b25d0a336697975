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

  SortKey sortKey() const;
  // Submits this frame's quads.
  virtual void Submit(SpriteBatcher& batcher) = 0;
};

}  // namespace engine
