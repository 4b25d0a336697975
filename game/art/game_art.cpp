#include "game/art/game_art.h"

#include "engine/core/log.h"
#include "game/art/background_pictures.h"
#include "game/art/ball_pictures.h"
#include "game/art/boss_pictures.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/picture_set.h"
#include "game/art/prop_pictures.h"

namespace zindra {

const GameArt& GameArt::Get() {
  static const GameArt art;
  return art;
}

GameArt::GameArt() {
  art::PictureSet set;
  art::AddBallPictures(set);
  art::AddCoverPictures(set);
  art::AddEffectPictures(set);
  art::AddPropPictures(set);
  art::AddBossPictures(set);
  engine::AtlasBuilder builder;
  for (art::Picture& picture : set.pictures()) {
    sizes_[picture.name] = picture.worldSize;
    builder.Add(picture.name, std::move(picture.image));
  }
  std::string error;
  if (auto atlas = builder.Build(&error)) {
    atlas_ = std::make_unique<engine::TextureAtlas>(std::move(*atlas));
    return;
  }
  // The pictures are fixed in code, so this only happens when someone adds far too many
  // (a test catches it); the game then runs without pictures rather than not at all.
  engine::Log::Error("game art does not fit in one atlas: " + error);
  sizes_.clear();
  atlas_ = std::make_unique<engine::TextureAtlas>(engine::Texture::FromImage(engine::Image(1, 1)),
                                                  std::map<std::string, engine::Rect>{});
}

engine::Sprite GameArt::Sprite(const std::string& name) const {
  auto it = sizes_.find(name);
  if (it == sizes_.end()) {
    engine::Log::Error("no game picture \"" + name + "\"");
    return {};
  }
  return atlas_->MakeSprite(name, it->second);
}

engine::Sprite GameArt::Sprite(const std::string& name, engine::Vec2 worldSize) const {
  if (!Has(name)) return Sprite(name);
  return atlas_->MakeSprite(name, worldSize);
}

engine::Sprite GameArt::Background(const std::string& name) {
  static std::map<std::string, engine::Sprite> painted;
  if (auto it = painted.find(name); it != painted.end()) return it->second;
  engine::Image image = art::PaintBackground(name);
  if (image.empty()) return {};
  engine::Sprite sprite;
  sprite.texture = engine::Texture::FromImage(image);
  sprite.size = art::kBackgroundWorldSize;
  return painted[name] = sprite;
}

}  // namespace zindra
