#include "game/art/game_art.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/art/background_pictures.h"
#include "game/art/ball_pictures.h"
#include "game/art/boss_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/path_track.h"
#include "game/art/prop_pictures.h"

namespace zindra {

namespace {

constexpr int kPadding = 2;

// Copies a picture's outermost pixels into the padding around it, so linear filtering
// at its edge never picks up a neighbour.
void ExtrudeEdges(engine::Image& atlas, int x, int y, int w, int h) {
  for (int row = y - kPadding; row < y + h + kPadding; ++row)
    for (int col = x - kPadding; col < x + w + kPadding; ++col) {
      if (col >= x && col < x + w && row >= y && row < y + h) continue;
      int sx = std::clamp(col, x, x + w - 1), sy = std::clamp(row, y, y + h - 1);
      atlas.SetPixel(col, row, atlas.GetPixel(sx, sy));
    }
}

}  // namespace

GameArt& GameArt::Instance() {
  static GameArt art;
  return art;
}

const GameArt& GameArt::Get() {
  const GameArt& art = Instance();
  if (!art.painted_ && engine::Renderer::current()) art.Paint();
  return art;
}

void GameArt::PaintAhead() {
  GameArt& art = Instance();
  if (art.painter_.valid()) return;
  // One worker, one picture set after another (each spreads over threads of its own):
  // the atlas first, which every level needs, then the backdrops.
  std::optional<std::promise<engine::Image>> atlas;
  if (!art.painted_) art.atlasAhead_ = atlas.emplace().get_future();
  std::vector<std::pair<std::string, std::promise<engine::Image>>> backdrops;
  for (const std::string& name : art::BackgroundNames()) {
    Backdrop& backdrop = art.BackdropFor(name);
    if (backdrop.painted) continue;
    backdrop.ahead = backdrops.emplace_back(name, std::promise<engine::Image>{}).second.get_future();
  }
  art.painter_ = std::async(std::launch::async, [&art, atlas = std::move(atlas), backdrops = std::move(backdrops)]() mutable {
    if (atlas) atlas->set_value(art.PaintAtlasPixels());
    for (auto& [name, promise] : backdrops) promise.set_value(art::PaintBackground(name));
  });
}

GameArt::GameArt() {
  art::PictureSet set;
  art::AddBallPictures(set);
  art::AddCoverPictures(set);
  art::AddEffectPictures(set);
  art::AddPropPictures(set);
  art::AddBossPictures(set);
  art::AddCannonPictures(set);
  art::AddTrackPictures(set);
  pictures_ = set.pictures();
  engine::AtlasBuilder builder(kPadding);
  for (size_t i = 0; i < pictures_.size(); ++i) {
    index_[pictures_[i].name] = i;
    builder.Reserve(pictures_[i].name, pictures_[i].width, pictures_[i].height);
  }
  std::string error;
  if (auto layout = builder.Layout(&error)) {
    // A one-pixel stand-in until Paint: runs that never draw never hold the atlas's pixels.
    atlas_ = std::make_unique<engine::TextureAtlas>(engine::Texture::FromImage(engine::Image(1, 1)), layout->width,
                                                    layout->height, std::move(layout->pixelRects));
    return;
  }
  // The pictures are fixed in code, so this only happens when someone adds far too many
  // (a test catches it); the game then runs without pictures rather than not at all.
  engine::Log::Error("game art does not fit in one atlas: " + error);
  index_.clear();
  atlas_ = std::make_unique<engine::TextureAtlas>(engine::Texture::FromImage(engine::Image(1, 1)),
                                                  std::map<std::string, engine::Rect>{});
}

void GameArt::FinishPaintingAhead() {
  GameArt& art = Instance();
  if (art.painter_.valid()) art.painter_.wait();
}

void GameArt::Paint() const {
  if (painted_) return;
  painted_ = true;
  atlas_->texture()->SetPixels(atlasAhead_.valid() ? atlasAhead_.get() : PaintAtlasPixels());
}

engine::Image GameArt::PaintAtlasPixels() const {
  // The pictures are independent of each other, so they are painted side by side.
  std::vector<engine::Image> images(pictures_.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pictures_.size(); i = next++) images[i] = pictures_[i].paint();
  };
  unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  engine::Image pixels(atlas_->width(), atlas_->height());
  for (size_t i = 0; i < pictures_.size(); ++i) {
    const art::Picture& picture = pictures_[i];
    auto rect = atlas_->PixelRect(picture.name);
    if (!rect) continue;
    const engine::Image& image = images[i];
    if (image.width() != picture.width || image.height() != picture.height) {
      engine::Log::Error("picture \"" + picture.name + "\" was painted at the wrong size");
      continue;
    }
    int x = static_cast<int>(rect->x), y = static_cast<int>(rect->y);
    pixels.Blit(image, x, y);
    ExtrudeEdges(pixels, x, y, image.width(), image.height());
  }
  return pixels;
}

engine::Image GameArt::PaintPicture(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? engine::Image{} : pictures_[it->second].paint();
}

std::vector<std::string> GameArt::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, i] : index_) names.push_back(name);
  return names;
}

engine::Sprite GameArt::Sprite(const std::string& name) const {
  auto it = index_.find(name);
  if (it == index_.end()) {
    engine::Log::Error("no game picture \"" + name + "\"");
    return {};
  }
  return atlas_->MakeSprite(name, pictures_[it->second].worldSize);
}

engine::Sprite GameArt::Sprite(const std::string& name, engine::Vec2 worldSize) const {
  if (!Has(name)) return Sprite(name);
  return atlas_->MakeSprite(name, worldSize);
}

GameArt::Backdrop& GameArt::BackdropFor(const std::string& name) {
  auto it = backdrops_.find(name);
  if (it == backdrops_.end()) {
    Backdrop fresh;
    // A one-pixel stand-in until painted, as for the atlas.
    fresh.sprite.texture = engine::Texture::FromImage(engine::Image(1, 1));
    fresh.sprite.size = art::kBackgroundWorldSize;
    it = backdrops_.emplace(name, std::move(fresh)).first;
  }
  return it->second;
}

engine::Sprite GameArt::Background(const std::string& name) {
  const auto& names = art::BackgroundNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return {};
  Backdrop& backdrop = Instance().BackdropFor(name);
  if (!backdrop.painted && engine::Renderer::current()) {
    backdrop.painted = true;
    backdrop.sprite.texture->SetPixels(backdrop.ahead.valid() ? backdrop.ahead.get() : art::PaintBackground(name));
  }
  return backdrop.sprite;
}

}  // namespace zindra
