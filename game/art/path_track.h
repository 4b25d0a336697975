#pragma once

#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"
#include "game/art/picture_set.h"

namespace zindra {

// The carved stone groove of every path of the level, from the entrance to the hole, and
// the hole itself: a dark whirl with a glowing rim. It reads the level's paths each frame,
// so it follows the path object however often the level rebuilds it. It is static: its
// hundreds of stamps go into the frame's back layer with the backdrop, drawn again only
// when the paths, the view or the screen change.
class PathTrack : public engine::RendererComponent {
 public:
  void Submit(engine::SpriteBatcher& batcher) override;

 private:
  // Looked up in the game's atlas on the first frame drawn.
  engine::Sprite groove_, channel_, hole_;
};

// Adds the track to the scene (one object draws every path).
PathTrack& AddPathTrack(engine::Scene& scene);

namespace art {
inline constexpr const char* kGroovePicture = "track/groove";
inline constexpr const char* kChannelPicture = "track/channel";
inline constexpr const char* kHolePicture = "track/hole";
// The groove, channel and hole pictures, kept in the game's atlas so the whole track
// draws in one batch with the balls.
void AddTrackPictures(PictureSet& set);
}  // namespace art

}  // namespace zindra
