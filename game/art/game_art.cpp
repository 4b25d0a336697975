#include "game/art/game_art.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/storage/art_cache.h"
#include "game/art/art_version.h"
#include "game/art/background_pictures.h"
#include "game/art/ball_pictures.h"
#include "game/art/boss_hud_pictures.h"
#include "game/art/boss_pictures.h"
#include "game/art/moving_boss_pictures.h"
#include "game/art/stand_boss_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/level_prop_pictures.h"
#include "game/art/path_track.h"
#include "game/art/projectile_pictures.h"
#include "game/art/prop_pictures.h"
#include "game/scene_flow/scene_paint_job.h"

namespace zindra {

namespace {

// One worker on a two-core machine leaves the other core to the game; more than three
// would only paint the pictures nobody has asked for yet a little sooner.
unsigned WorkerCount() { return std::clamp(engine::UsableCores(), 2u, 4u) - 1; }

std::string BackdropKey(const std::string& name) { return "backdrop/" + name; }

std::vector<art::Picture> BoardPictures() {
  art::PictureSet set;
  art::AddBallPictures(set);
  art::AddCoverPictures(set);
  art::AddEffectPictures(set);
  art::AddPropPictures(set);
  art::AddLevelPropPictures(set);
  art::AddBossPictures(set);
  art::AddMovingBossPictures(set);
  art::AddBossHudPictures(set);
  art::AddStandBossPictures(set);
  art::AddProjectilePictures(set);
  art::AddCannonPictures(set);
  art::AddTrackPictures(set);
  return set.pictures();
}

// Every board picture, from the art cache or painted and kept there, made ready for the
// atlas; then every backdrop, painted and kept unless it is kept already. A kept backdrop
// stays on disk until drawn (the maker hands over nothing), so the ones a run never shows
// take no memory, even once the workers have painted them all ahead; only a cache that
// keeps nothing gets the painted pixels handed over.
std::unique_ptr<PictureQueue> MakeQueue(const std::vector<art::Picture>& pictures) {
  std::vector<PictureQueue::Maker> makers;
  for (const art::Picture& picture : pictures)
    makers.push_back([picture] {
      return PaintedAtlas::Patch(picture, engine::ArtCache::Current()->LoadOrPaint("board/" + picture.name,
                                                                                    art::kArtVersion, picture.width,
                                                                                    picture.height, picture.paint));
    });
  for (const std::string& name : art::BackgroundNames())
    makers.push_back([name] {
      const std::shared_ptr<const engine::ArtCache> cache = engine::ArtCache::Current();
      const std::string key = BackdropKey(name);
      if (cache->Load(key, art::kArtVersion, art::kBackgroundPixelWidth, art::kBackgroundPixelHeight))
        return engine::Image{};
      engine::Image painted = art::PaintBackground(name);
      if (!cache->folder().empty() && cache->Store(key, art::kArtVersion, painted)) return engine::Image{};
      return painted;
    });
  return std::make_unique<PictureQueue>(std::move(makers));
}

}  // namespace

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

void GameArt::KeepEveryPicture(unsigned workers) {
  const std::unique_ptr<PictureQueue> queue = MakeQueue(BoardPictures());
  queue->StartWorkers(workers);
  for (size_t i = 0; i < queue->size(); ++i) queue->Take(i);
}

GameArt::GameArt() : GameArt(BoardPictures()) {}

GameArt::GameArt(std::vector<art::Picture> pictures)
    : queue_(MakeQueue(pictures)), atlas_(std::move(pictures), *queue_) {
  const auto& names = art::BackgroundNames();
  // The backdrops' tasks follow the board's, as many as the queue was made with.
  const size_t first = queue_->size() - names.size();
  for (size_t k = 0; k < names.size(); ++k)
    backdrops_[names[k]] =
        std::make_unique<PaintedBackdrop>(BackdropKey(names[k]), art::kArtVersion, art::kBackgroundPixelWidth,
                                          art::kBackgroundPixelHeight, art::kBackgroundWorldSize, *queue_, first + k);
}

void GameArt::Open() {
  if (atlas_.open() || !engine::Renderer::current()) return;
  atlas_.Open();
  // The cannon is on the first frame of every level and the longest of the board's pictures
  // to paint: the workers start on it while the level is still being built.
  const char* const cannon[] = {art::kCannonLotusPicture, art::kCannonTurretPicture, art::kCannonCupPicture,
                                art::kCannonShadowPicture};
  for (auto picture = std::rbegin(cannon); picture != std::rend(cannon); ++picture)
    if (size_t i = atlas_.Find(*picture); i != PictureQueue::kNone) queue_->Hurry(i);
  // Runs stepped at a fixed pace paint only what they draw, in place.
  if (!PaintJob::synchronous) queue_->StartWorkers(WorkerCount());
}

void GameArt::Prefer(size_t picture) const {
  if (atlas_.open()) queue_->Prefer(picture);
}

engine::Image GameArt::PaintPicture(const std::string& name) const {
  const size_t i = atlas_.Find(name);
  return i == PictureQueue::kNone ? engine::Image{} : atlas_.pictures()[i].paint();
}

std::vector<std::string> GameArt::Names() const {
  std::vector<std::string> names;
  for (const art::Picture& picture : atlas_.pictures()) names.push_back(picture.name);
  std::sort(names.begin(), names.end());
  return names;
}

engine::Sprite GameArt::Sprite(const std::string& name) const {
  const size_t i = atlas_.Find(name);
  if (i == PictureQueue::kNone) {
    engine::Log::Error("no game picture \"" + name + "\"");
    return {};
  }
  Prefer(i);
  return atlas_.atlas().MakeSprite(name, atlas_.pictures()[i].worldSize);
}

engine::Sprite GameArt::Sprite(const std::string& name, engine::Vec2 worldSize) const {
  const size_t i = atlas_.Find(name);
  if (i == PictureQueue::kNone) return Sprite(name);
  Prefer(i);
  return atlas_.atlas().MakeSprite(name, worldSize);
}

engine::Sprite GameArt::Background(const std::string& name) {
  GameArt& art = Instance();
  auto it = art.backdrops_.find(name);
  if (it == art.backdrops_.end()) return {};
  art.Open();
  return it->second->sprite();
}

}  // namespace zindra
