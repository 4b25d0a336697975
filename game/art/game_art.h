#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "game/art/picture_set.h"

namespace zindra {

// Every picture of the game's board (balls, covers, effects, items, props, bosses),
// painted in code and packed into one atlas, so a frame of the board is drawn from a
// single texture. The layout is fixed at once from the pictures' sizes, so sprites are
// valid from the start; the pixels are painted the first time the art is asked for
// while a renderer exists (headless runs and tests never pay for painting). Textures
// upload to whichever device draws them first. Backgrounds are screen-sized and get
// textures of their own, painted the same way.
class GameArt {
 public:
  static const GameArt& Get();

  const engine::TextureAtlas& atlas() const { return *atlas_; }
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  // The picture at the world size it was painted for; an empty sprite (logged) for an
  // unknown name.
  engine::Sprite Sprite(const std::string& name) const;
  engine::Sprite Sprite(const std::string& name, engine::Vec2 worldSize) const;
  std::vector<std::string> Names() const;

  bool painted() const { return painted_; }
  // Paints every picture into the atlas now, if that has not happened yet.
  void Paint() const;
  // One picture painted on its own (to look at, or to check).
  engine::Image PaintPicture(const std::string& name) const;

  // A full-screen backdrop by name; empty for an unknown name.
  static engine::Sprite Background(const std::string& name);

 private:
  GameArt();
  std::vector<art::Picture> pictures_;
  std::map<std::string, size_t> index_;
  std::unique_ptr<engine::TextureAtlas> atlas_;
  mutable bool painted_ = false;
};

}  // namespace zindra
