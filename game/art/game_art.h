#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"

namespace zindra {

// Every picture of the game's board (balls, covers, effects, items, props, bosses),
// painted in code and packed into one atlas, so a frame of the board is drawn from a
// single texture. Painting happens once per process, on first use; it needs no graphics
// device (textures upload to whichever device draws them first), so headless runs and
// tests get the same sprites. Backgrounds are screen-sized and get textures of their own.
class GameArt {
 public:
  static const GameArt& Get();

  const engine::TextureAtlas& atlas() const { return *atlas_; }
  bool Has(const std::string& name) const { return sizes_.count(name) != 0; }
  // The picture at the world size it was painted for; an empty sprite (logged) for an
  // unknown name.
  engine::Sprite Sprite(const std::string& name) const;
  engine::Sprite Sprite(const std::string& name, engine::Vec2 worldSize) const;

  // A full-screen backdrop by name, painted on first use; empty for an unknown name.
  static engine::Sprite Background(const std::string& name);

 private:
  GameArt();
  std::unique_ptr<engine::TextureAtlas> atlas_;
  std::map<std::string, engine::Vec2> sizes_;
};

}  // namespace zindra
