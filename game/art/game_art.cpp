#include "game/art/game_art.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/storage/art_cache.h"
#include "game/art/art_version.h"
#include "game/art/background_pictures.h"
#include "game/art/ball_pictures.h"
#include "game/art/boss_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/path_track.h"
#include "game/art/prop_pictures.h"
#include "game/scene_flow/scene_paint_job.h"

namespace zindra {

namespace {

constexpr int kPadding = 2;
// The side of the cells the atlas is cut into to find the picture under a quad quickly.
constexpr int kCellTexels = 64;

// One worker on a two-core machine leaves the other core to the game; more than three
// would only paint the pictures nobody has asked for yet a little sooner.
unsigned WorkerCount() { return std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1; }

std::string BoardKey(const std::string& picture) { return "board/" + picture; }
std::string BackdropKey(const std::string& name) { return "backdrop/" + name; }

}  // namespace

// Fills in each picture of the atlas just before the first quad that draws it, together
// with whatever the workers have finished by then (one upload for all of them), and the
// rest at once when the workers are done.
class GameArt::AtlasFiller final : public engine::TextureWatcher {
 public:
  explicit AtlasFiller(GameArt& art)
      : art_(art),
        filled_(art.pictures_.size(), false),
        columns_((art.atlas_->width() + kCellTexels - 1) / kCellTexels),
        rows_((art.atlas_->height() + kCellTexels - 1) / kCellTexels),
        cells_(static_cast<size_t>(columns_) * rows_) {
    for (size_t i = 0; i < art.pictures_.size(); ++i) {
      const engine::Rect r = *art.atlas_->PixelRect(art.pictures_[i].name);
      const int x0 = static_cast<int>(r.x) / kCellTexels, x1 = static_cast<int>(r.x + r.width - 1) / kCellTexels;
      const int y0 = static_cast<int>(r.y) / kCellTexels, y1 = static_cast<int>(r.y + r.height - 1) / kCellTexels;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y) * columns_ + x].push_back(i);
    }
  }

  void WillDraw(engine::Texture& texture, const engine::Rect& uv) override {
    PictureQueue& queue = *art_.queue_;
    if (queue.settled()) {
      for (size_t i = 0; i < filled_.size(); ++i)
        if (!filled_[i]) Fill(i, queue.Take(i));
      texture.Watch(nullptr);
      return;
    }
    const size_t i = PictureAt(uv);
    if (i == PictureQueue::kNone || filled_[i]) return;
    Fill(i, queue.Take(i));
    for (size_t j = 0; j < filled_.size(); ++j)
      if (!filled_[j])
        if (std::optional<engine::Image> image = queue.TakeIfMade(j)) Fill(j, *image);
  }

 private:
  // The picture holding the middle of a quad's texture coordinates.
  size_t PictureAt(const engine::Rect& uv) const {
    const float x = (uv.x + uv.width / 2) * art_.atlas_->width(), y = (uv.y + uv.height / 2) * art_.atlas_->height();
    if (!(x >= 0 && y >= 0)) return PictureQueue::kNone;
    const int column = static_cast<int>(x) / kCellTexels, row = static_cast<int>(y) / kCellTexels;
    if (column >= columns_ || row >= rows_) return PictureQueue::kNone;
    for (size_t i : cells_[static_cast<size_t>(row) * columns_ + column]) {
      const engine::Rect r = *art_.atlas_->PixelRect(art_.pictures_[i].name);
      if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return i;
    }
    return PictureQueue::kNone;
  }

  void Fill(size_t i, const engine::Image& image) {
    filled_[i] = true;
    const art::Picture& picture = art_.pictures_[i];
    if (image.width() != picture.width || image.height() != picture.height) {
      engine::Log::Error("picture \"" + picture.name + "\" was painted at the wrong size");
      return;
    }
    const engine::Rect at = *art_.atlas_->PixelRect(picture.name);
    engine::Image patch(picture.width + 2 * kPadding, picture.height + 2 * kPadding);
    engine::PlacePicture(patch, image, kPadding, kPadding, kPadding);
    art_.atlas_->texture()->UpdateRegion(patch, static_cast<int>(at.x) - kPadding, static_cast<int>(at.y) - kPadding);
  }

  GameArt& art_;
  std::vector<bool> filled_;
  int columns_, rows_;
  // The pictures reaching into each cell, row by row.
  std::vector<std::vector<size_t>> cells_;
};

// A backdrop kept by an earlier run is loaded at its first draw. One not kept yet goes
// ahead of every other picture on the workers, and the frames go on without it until it
// is painted.
class GameArt::BackdropFiller final : public engine::TextureWatcher {
 public:
  BackdropFiller(GameArt& art, std::string name, size_t task) : art_(art), name_(std::move(name)), task_(task) {}

  void WillDraw(engine::Texture& texture, const engine::Rect&) override {
    PictureQueue& queue = *art_.queue_;
    if (!asked_) {
      asked_ = true;
      art_.Open();
      if (std::optional<engine::Image> kept = engine::ArtCache::Current()->Load(
              BackdropKey(name_), art::kArtVersion, art::kBackgroundPixelWidth, art::kBackgroundPixelHeight)) {
        queue.Drop(task_);
        return Show(texture, *kept);
      }
      queue.Hurry(task_);
    }
    if (PaintJob::synchronous) return Show(texture, queue.Take(task_));
    if (std::optional<engine::Image> painted = queue.TakeIfMade(task_)) Show(texture, *painted);
  }

 private:
  static void Show(engine::Texture& texture, const engine::Image& image) {
    texture.SetPixels(image);
    texture.Watch(nullptr);
  }

  GameArt& art_;
  std::string name_;
  size_t task_;
  bool asked_ = false;
};

GameArt& GameArt::Instance() {
  static GameArt art;
  return art;
}

const GameArt& GameArt::Get() {
  GameArt& art = Instance();
  art.Open();
  return art;
}

void GameArt::PaintAhead() { Instance().Open(); }

void GameArt::FinishPaintingAhead() { Instance().queue_->StopWorkers(); }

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
  for (const art::Picture& picture : pictures_) builder.Reserve(picture.name, picture.width, picture.height);
  std::string error;
  std::optional<engine::AtlasLayout> layout = builder.Layout(&error);
  if (!layout) {
    // The pictures are fixed in code, so this only happens when someone adds far too many
    // (a test catches it); the game then runs without pictures rather than not at all.
    engine::Log::Error("game art does not fit in one atlas: " + error);
    pictures_.clear();
    layout.emplace();
  }
  // A one-pixel stand-in until Open: runs that never draw never hold the atlas's pixels.
  atlas_ = std::make_unique<engine::TextureAtlas>(engine::Texture::FromImage(engine::Image(1, 1)), layout->width,
                                                  layout->height, std::move(layout->pixelRects));
  for (size_t i = 0; i < pictures_.size(); ++i) index_[pictures_[i].name] = i;

  std::vector<PictureQueue::Maker> makers;
  for (const art::Picture& picture : pictures_)
    makers.push_back([&picture] {
      return engine::ArtCache::Current()->LoadOrPaint(BoardKey(picture.name), art::kArtVersion, picture.width,
                                                      picture.height, picture.paint);
    });
  for (const std::string& name : art::BackgroundNames())
    makers.push_back([name] {
      return engine::ArtCache::Current()->LoadOrPaint(BackdropKey(name), art::kArtVersion, art::kBackgroundPixelWidth,
                                                      art::kBackgroundPixelHeight,
                                                      [&name] { return art::PaintBackground(name); });
    });
  queue_ = std::make_unique<PictureQueue>(std::move(makers));
}

GameArt::~GameArt() = default;

void GameArt::Open() {
  if (open_ || !engine::Renderer::current()) return;
  open_ = true;
  engine::Texture& texture = *atlas_->texture();
  texture.Clear(atlas_->width(), atlas_->height());
  filler_ = std::make_unique<AtlasFiller>(*this);
  texture.Watch(filler_.get());
  // The cannon is on the first frame of every level and the longest of the board's pictures
  // to paint: the workers start on it while the level is still being built.
  const char* const cannon[] = {art::kCannonLotusPicture, art::kCannonTurretPicture, art::kCannonCupPicture,
                                art::kCannonShadowPicture};
  for (auto picture = std::rbegin(cannon); picture != std::rend(cannon); ++picture)
    if (auto it = index_.find(*picture); it != index_.end()) queue_->Hurry(it->second);
  // Runs stepped at a fixed pace paint only what they draw, in place.
  if (!PaintJob::synchronous) queue_->StartWorkers(WorkerCount());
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
  // Asked for now, likely drawn soon: the workers take it before the pictures nobody wants yet.
  if (open_) queue_->Prefer(it->second);
  return atlas_->MakeSprite(name, pictures_[it->second].worldSize);
}

engine::Sprite GameArt::Sprite(const std::string& name, engine::Vec2 worldSize) const {
  if (!Has(name)) return Sprite(name);
  if (open_) queue_->Prefer(index_.at(name));
  return atlas_->MakeSprite(name, worldSize);
}

GameArt::Backdrop& GameArt::BackdropFor(const std::string& name) {
  auto it = backdrops_.find(name);
  if (it == backdrops_.end()) {
    const auto& names = art::BackgroundNames();
    const size_t task =
        pictures_.size() + static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    Backdrop fresh;
    // A one-pixel stand-in until filled in, as for the atlas.
    fresh.sprite.texture = engine::Texture::FromImage(engine::Image(1, 1));
    fresh.sprite.size = art::kBackgroundWorldSize;
    fresh.filler = std::make_unique<BackdropFiller>(*this, name, task);
    fresh.sprite.texture->Watch(fresh.filler.get());
    it = backdrops_.emplace(name, std::move(fresh)).first;
  }
  return it->second;
}

engine::Sprite GameArt::Background(const std::string& name) {
  const auto& names = art::BackgroundNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return {};
  return Instance().BackdropFor(name).sprite;
}

}  // namespace zindra
