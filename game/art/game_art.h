#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "game/art/picture_queue.h"
#include "game/art/picture_set.h"

namespace zindra {

// Every picture of the game's board (balls, covers, effects, items, props, bosses),
// painted in code and packed into one atlas, so a frame of the board is drawn from a
// single texture. The layout is fixed at once from the pictures' sizes, so sprites are
// valid from the start. Backgrounds are screen-sized and get textures of their own.
//
// Pixels are filled in only while a renderer exists (headless runs and tests never pay for
// painting), each picture just before the first quad that draws it: from the art cache
// when an earlier run kept it, else painted then. So a screen waits only for the pictures
// it shows. Meanwhile workers make the rest ahead of need, the pictures asked for first,
// and keep what they paint in the art cache. A backdrop not kept yet never holds up a frame:
// the screen shows what lies under it until it is painted, unless PaintJob::synchronous.
class GameArt {
 public:
  static const GameArt& Get();
  // Starts the workers, for runs that draw, once a renderer exists: the board is then ready
  // by the time the player reaches a level.
  static void PaintAhead();
  // Stops the workers once the picture each is on is done (before the program's statics go).
  static void FinishPaintingAhead();

  const engine::TextureAtlas& atlas() const { return *atlas_; }
  bool Has(const std::string& name) const { return index_.count(name) != 0; }
  // The picture at the world size it was painted for; an empty sprite (logged) for an
  // unknown name.
  engine::Sprite Sprite(const std::string& name) const;
  engine::Sprite Sprite(const std::string& name, engine::Vec2 worldSize) const;
  std::vector<std::string> Names() const;

  // One picture painted on its own (to look at, or to check).
  engine::Image PaintPicture(const std::string& name) const;

  // A full-screen backdrop by name; empty for an unknown name.
  static engine::Sprite Background(const std::string& name);

 private:
  class AtlasFiller;
  class BackdropFiller;
  struct Backdrop {
    engine::Sprite sprite;
    std::unique_ptr<BackdropFiller> filler;
  };

  GameArt();
  ~GameArt();
  // The one instance, whether or not its pixels are being filled in yet.
  static GameArt& Instance();
  // Once a renderer exists: the atlas gets its full size and starts filling in as drawn.
  void Open();
  Backdrop& BackdropFor(const std::string& name);

  std::vector<art::Picture> pictures_;
  std::map<std::string, size_t> index_;
  std::unique_ptr<engine::TextureAtlas> atlas_;
  std::map<std::string, Backdrop> backdrops_;
  // The board's pictures, then the backdrops.
  std::unique_ptr<PictureQueue> queue_;
  std::unique_ptr<AtlasFiller> filler_;
  bool open_ = false;
};

}  // namespace zindra
