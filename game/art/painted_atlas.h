#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_atlas.h"
#include "game/art/picture_queue.h"
#include "game/art/picture_set.h"

namespace zindra {

// Pictures painted in code, packed into one atlas whose layout is fixed at once from their
// sizes, so sprites are valid from the start. Once opened, each picture is filled in just
// before the first quad that draws it: taken from the queue (task i for picture i), which
// makes it then if no worker has, or waits for the worker on it. Whatever the workers have
// finished by then goes in with it (one upload for all), and once the queue is settled the
// rest goes in at once and the atlas stops watching its draws.
class PaintedAtlas final : public engine::TextureWatcher {
 public:
  static constexpr int kPadding = 2;

  // What the queue's task for `picture` hands over: its pixels with the padding around them
  // filled in, premultiplied, ready to go into the atlas; empty (logged) when they are not
  // the picture's size. Safe on any thread, so the workers do it.
  static engine::Image Patch(const art::Picture& picture, const engine::Image& painted);

  // Gives up every picture (logged) when they do not fit in one texture. The queue's task i
  // makes the Patch of picture i.
  PaintedAtlas(std::vector<art::Picture> pictures, PictureQueue& queue);
  PaintedAtlas(const PaintedAtlas&) = delete;
  PaintedAtlas& operator=(const PaintedAtlas&) = delete;

  const engine::TextureAtlas& atlas() const { return atlas_; }
  const std::vector<art::Picture>& pictures() const { return pictures_; }
  // The picture's task in the queue; PictureQueue::kNone for a name it does not hold.
  size_t Find(const std::string& name) const;

  // Until then the texture is a one-pixel stand-in: runs that never draw never hold the
  // atlas's pixels.
  void Open();
  bool open() const { return open_; }

  void WillDraw(engine::Texture& texture, const engine::Rect& uv) override;

 private:
  // The picture holding the middle of a quad's texture coordinates, or kNone.
  size_t PictureAt(const engine::Rect& uv) const;
  void Fill(size_t i, const engine::Image& patch);

  std::vector<art::Picture> pictures_;
  PictureQueue& queue_;
  engine::TextureAtlas atlas_;
  std::map<std::string, size_t> index_;
  std::vector<engine::Rect> rects_;
  std::vector<bool> filled_;
  int columns_ = 0, rows_ = 0;
  // The pictures reaching into each square cell of the atlas, row by row.
  std::vector<std::vector<size_t>> cells_;
  bool open_ = false;
};

}  // namespace zindra
