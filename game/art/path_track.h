#pragma once

#include <memory>

#include "engine/render/renderer_component.h"
#include "engine/render/texture.h"

namespace zindra {

// The carved stone groove of every path of the level, from the entrance to the hole, and
// the hole itself: a dark whirl with a glowing rim. It reads the level's paths each frame,
// so it follows the path object however often the level rebuilds it.
class PathTrack : public engine::RendererComponent {
 public:
  void Submit(engine::SpriteBatcher& batcher) override;

 private:
  std::shared_ptr<engine::Texture> groove_, channel_, hole_;
};

// Adds the track to the scene (one object draws every path).
PathTrack& AddPathTrack(engine::Scene& scene);

}  // namespace zindra
