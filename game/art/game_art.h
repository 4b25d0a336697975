#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "game/art/painted_atlas.h"
#include "game/art/painted_backdrop.h"
#include "game/art/picture_queue.h"

namespace zindra {

// Every picture of the game's board (balls, covers, effects, items, props, bosses),
// painted in code and packed into one atlas, so a frame of the board is drawn from a
// single texture (PaintedAtlas). The layout is fixed at once from the pictures' sizes, so
// sprites are valid from the start. Backgrounds are screen-sized and get textures of their
// own (PaintedBackdrop).
//
// Pixels are filled in only while a renderer exists (headless runs and tests never pay for
// painting), each picture when it is first drawn: from the art cache when an earlier run
// kept it, else painted then. So a screen waits only for the pictures it shows. Meanwhile
// workers make the rest ahead of need, the cannon and then the pictures asked for first,
// and keep what they paint in the art cache.
class GameArt {
 public:
  static const GameArt& Get();
  // Starts the workers, for runs that draw, once a renderer exists: the board is then ready
  // by the time the player reaches a level.
  static void PaintAhead();
  // Stops the workers once the picture each is on is done (before the program's statics go).
  static void FinishPaintingAhead();
  // Every board picture and backdrop into the current art cache, on `workers` threads and
  // this one: what the build ships, so that a first start loads instead of painting.
  static void KeepEveryPicture(unsigned workers);

  const engine::TextureAtlas& atlas() const { return atlas_.atlas(); }
  bool Has(const std::string& name) const { return atlas_.Find(name) != PictureQueue::kNone; }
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
  GameArt();
  explicit GameArt(std::vector<art::Picture> pictures);
  // The one instance, whether or not its pixels are being filled in yet.
  static GameArt& Instance();
  // Once a renderer exists: the atlas starts filling in as drawn, and the workers start.
  void Open();
  // Asked for now, likely drawn soon: the workers take it before the pictures nobody wants yet.
  void Prefer(size_t picture) const;

  // The board's pictures, then the backdrops. Its makers hold copies of what they paint
  // from, so the workers read nothing else of this.
  std::unique_ptr<PictureQueue> queue_;
  PaintedAtlas atlas_;
  std::map<std::string, std::unique_ptr<PaintedBackdrop>> backdrops_;
};

}  // namespace zindra
