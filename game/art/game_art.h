#pragma once

#include <future>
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
// textures of their own, painted the same way. PaintAhead paints all of it on worker
// threads while the player is still on the first screens, so a level opens at once.
class GameArt {
 public:
  static const GameArt& Get();
  // Starts painting the atlas and the backdrops on workers; what asks for them later only
  // waits for the part not yet done. For runs that draw, once a renderer exists.
  static void PaintAhead();
  // Waits for that worker (before the program's statics go).
  static void FinishPaintingAhead();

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
  struct Backdrop {
    engine::Sprite sprite;
    bool painted = false;
    std::future<engine::Image> ahead;
  };

  GameArt();
  // The one instance, whether or not it is painted yet.
  static GameArt& Instance();
  // The atlas's pixels: every picture painted and placed (any thread).
  engine::Image PaintAtlasPixels() const;
  Backdrop& BackdropFor(const std::string& name);

  std::vector<art::Picture> pictures_;
  std::map<std::string, size_t> index_;
  std::unique_ptr<engine::TextureAtlas> atlas_;
  std::map<std::string, Backdrop> backdrops_;
  mutable bool painted_ = false;
  mutable std::future<engine::Image> atlasAhead_;
  // The worker painting ahead. Declared last, so it is waited for before what it reads
  // and writes goes.
  std::future<void> painter_;
};

}  // namespace zindra
