#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

// Pictures packed into one texture, found by name, so that everything drawn from them
// goes out in one batch.
class TextureAtlas {
 public:
  // Texture coordinates follow the texture's own size.
  TextureAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Rect> pixelRects);
  // For a texture whose pixels come later (SetPixels at `width` x `height`): until then
  // it may hold a stand-in of any size, and the sprites are already right.
  TextureAtlas(std::shared_ptr<Texture> texture, int width, int height, std::map<std::string, Rect> pixelRects);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  bool Has(const std::string& name) const { return pixelRects_.count(name) != 0; }
  // In texels, (x, y) the top-left corner.
  std::optional<Rect> PixelRect(const std::string& name) const;
  std::optional<Rect> Uv(const std::string& name) const;
  // An empty sprite (and an error line) for a name that is not in the atlas.
  Sprite MakeSprite(const std::string& name, Vec2 worldSize, Vec2 pivot = {0.5f, 0.5f}) const;
  const std::map<std::string, Rect>& pixelRects() const { return pixelRects_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::shared_ptr<Texture> texture_;
  int width_, height_;
  std::map<std::string, Rect> pixelRects_;
};

// Copies `picture` into `atlas` with its top-left corner at (x, y) and repeats its outermost
// pixels over the `padding` texels around it, as AtlasBuilder lays pictures out, so linear
// filtering at its edge never picks up a neighbour.
void PlacePicture(Image& atlas, const Image& picture, int x, int y, int padding);

// Where each picture goes in an atlas of `width` x `height`, (x, y) the top-left corner.
struct AtlasLayout {
  int width = 0, height = 0;
  std::map<std::string, Rect> pixelRects;
};

class AtlasBuilder {
 public:
  // `padding` texels are kept around each picture and filled with its edge pixels, so
  // linear filtering never picks up a neighbour.
  explicit AtlasBuilder(int padding = 2) : padding_(padding) {}

  // A later picture under the same name replaces the earlier one.
  void Add(const std::string& name, Image image);
  // Room for a picture whose pixels are painted later, by whoever holds the layout.
  void Reserve(const std::string& name, int width, int height);
  // Null, with the reason in `error`, when the pictures do not fit in maxSide x maxSide.
  std::optional<TextureAtlas> Build(std::string* error, int maxSide = 4096,
                                    TextureFilter filter = TextureFilter::Linear) const;
  // The packing alone (for reserved pictures); null as for Build.
  std::optional<AtlasLayout> Layout(std::string* error, int maxSide = 4096) const;

 private:
  struct Entry {
    std::string name;
    Image image;
    int width = 0, height = 0;
  };
  struct Placement {
    int x, y;
  };
  // Shelf packing in a given width; the height it needs, or nullopt if a picture is wider.
  std::optional<int> Pack(int width, const std::vector<size_t>& order, std::vector<Placement>& out) const;

  int padding_;
  std::vector<Entry> entries_;
};

}  // namespace engine
