/*
 * Lays out one atlas for all the named recipes and makes their sprites on first use, while the
 * pixels wait. The single Library watches its texture: the first draw, or FillNow, removes the
 * watch and runs Fill, which gets the pictures on several threads and uploads them together. The
 * accessors look up sprites by name in that same Library, so sizes and texture coordinates can be
 * read before anything is painted.
 */
#include "engine/ui/ui_art.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/cores.h"
#include "engine/core/log.h"
#include "engine/storage/art_cache.h"
#include "engine/ui/ui_art_paint.h"

namespace engine::UiArt {

namespace {

// Used both to reserve space and to place the pictures; the two must agree.
constexpr int kPadding = 2;
constexpr int kMaxSide = 2048;

// Each key names the recipe, its atlas place and its sprite, and forms its art cache key after
// "ui/". A key renamed here must be renamed in the accessors below too.
std::map<std::string, UiArtPaint::Recipe> Recipes() {
  std::map<std::string, UiArtPaint::Recipe> recipes;
  recipes["white"] = {8, 8, {}, {}, [] { return Image(8, 8, Color::White()); }};
  recipes["panel"] = UiArtPaint::Panel();
  recipes["panel_dark"] = UiArtPaint::DarkPanel();
  recipes["button_primary"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Primary));
  recipes["button_secondary"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Secondary));
  recipes["button_danger"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Danger));
  recipes["button_neutral"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Neutral));
  recipes["circle"] = UiArtPaint::Circle();
  recipes["glow"] = UiArtPaint::Glow();
  recipes["star"] = UiArtPaint::Star();
  recipes["star_empty"] = UiArtPaint::StarEmpty();
  recipes["check_box"] = UiArtPaint::CheckBox();
  recipes["check_mark"] = UiArtPaint::CheckMark();
  recipes["bar_track"] = UiArtPaint::BarTrack();
  recipes["bar_fill"] = UiArtPaint::BarFill();
  return recipes;
}

// The layout and the sprites exist at once; the pixels are filled in, all together, just
// before the first quad drawn from them (they are few and small), so a run that draws
// nothing never paints them.
class Library final : public TextureWatcher {
 public:
  Library(std::map<std::string, UiArtPaint::Recipe> recipes, TextureAtlas atlas,
          std::map<std::string, UiSprite> sprites)
      : recipes_(std::move(recipes)), atlas_(std::move(atlas)), sprites_(std::move(sprites)) {
    atlas_.texture()->Watch(this);
  }
  // Watch was given this object's address, so the Library has to stay where it was built; deleting
  // the copies rules out moves as well.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const TextureAtlas& atlas() const { return atlas_; }
  const std::map<std::string, UiSprite>& sprites() const { return sprites_; }

  void WillDraw(Texture& texture, const Rect&) override {
    // Removed before filling, so later draws do not fill the atlas again.
    texture.Watch(nullptr);
    Fill();
  }

  // Each picture from the art cache, else painted (side by side) and kept there.
  void Fill() {
    const std::shared_ptr<const ArtCache> cache = ArtCache::Current();
    // Gives each recipe an index that the threads can share. The pointers stay good because
    // recipes_ is not changed after construction.
    std::vector<std::pair<const std::string*, const UiArtPaint::Recipe*>> order;
    for (const auto& [name, recipe] : recipes_) order.emplace_back(&name, &recipe);
    std::vector<Image> images(order.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
      // The atomic counter hands out each index once, so every thread writes to different elements
      // of images and needs no lock. A thread that finishes a quick picture simply takes the next.
      for (size_t i = next++; i < order.size(); i = next++) {
        const auto& [name, recipe] = order[i];
        images[i] =
            cache->LoadOrPaint("ui/" + *name, UiArtPaint::kVersion, recipe->width, recipe->height, recipe->paint);
      }
    };
    // The calling thread works too, hence the minus one: eight usable cores give three helpers,
    // one core gives none.
    const unsigned helpers = std::clamp(UsableCores(), 1u, 4u) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    // All pictures must be finished before they are read below, and the threads use locals of this
    // function.
    for (std::thread& t : threads) t.join();

    Image pixels(atlas_.width(), atlas_.height());
    for (size_t i = 0; i < order.size(); ++i) {
      const Image& image = images[i];
      // A picture that does not match its reserved space is left out; the others still go in.
      if (image.width() != order[i].second->width || image.height() != order[i].second->height) {
        Log::Error("UI picture \"" + *order[i].first + "\" was painted at the wrong size");
        continue;
      }
      // The lookup can be dereferenced because Build reserved a place under every recipe's name.
      const Rect at = *atlas_.PixelRect(*order[i].first);
      PlacePicture(pixels, image, static_cast<int>(at.x), static_cast<int>(at.y), kPadding);
    }
    atlas_.texture()->SetPixels(pixels);
  }

 private:
  std::map<std::string, UiArtPaint::Recipe> recipes_;
  TextureAtlas atlas_;
  std::map<std::string, UiSprite> sprites_;
};

// Works from the recipes' sizes alone; no paint function is called here.
std::unique_ptr<Library> Build() {
  std::map<std::string, UiArtPaint::Recipe> recipes = Recipes();
  AtlasBuilder builder(kPadding);
  for (const auto& [name, recipe] : recipes) builder.Reserve(name, recipe.width, recipe.height);
  std::string error;
  std::optional<AtlasLayout> layout = builder.Layout(&error, kMaxSide);
  if (!layout) {
    // Fixed pictures of a known size: not fitting is a programming error.
    Log::Error("UI art does not fit its atlas: " + error);
    std::abort();
  }
  // The texture has its whole size from the start: a 9-sliced picture's texture
  // coordinates are worked out from it before its first quad is drawn.
  std::shared_ptr<Texture> texture = Texture::FromImage(Image{});
  texture->Clear(layout->width, layout->height);
  TextureAtlas atlas(std::move(texture), std::move(layout->pixelRects));
  std::map<std::string, UiSprite> sprites;
  for (const auto& [name, recipe] : recipes) {
    UiSprite s;
    // Read back from the atlas, since the local pointer was moved into it.
    s.sprite.texture = atlas.texture();
    s.sprite.uv = *atlas.Uv(name);
    s.sprite.size = {static_cast<float>(recipe.width), static_cast<float>(recipe.height)};
    s.border = recipe.border;
    s.padding = recipe.padding;
    // The other pictures have two texels per design pixel, so a button picture 176 texels wide
    // stands for 88 design pixels.
    s.pixelsPerUnit = name == "white" ? 1 : UiArtPaint::kTexelsPerPixel;
    sprites[name] = std::move(s);
  }
  // Sample the middle of the white patch only, so filtering never reaches its edge.
  UiSprite& white = sprites["white"];
  Rect uv = white.sprite.uv;
  // Of the 8 x 8 patch this keeps the middle 4 x 4 texels, leaving 2 on each side.
  white.sprite.uv = {uv.x + uv.width * 0.25f, uv.y + uv.height * 0.25f, uv.width * 0.5f, uv.height * 0.5f};
  return std::make_unique<Library>(std::move(recipes), std::move(atlas), std::move(sprites));
}

Library& Get() {
  // Built on the first call and kept; the language makes that first call run once even if threads
  // race for it.
  static std::unique_ptr<Library> library = Build();
  return *library;
}

// An unknown name throws std::out_of_range. The reference stays valid as long as the Library,
// whose map is not altered.
const UiSprite& Named(const char* name) { return Get().sprites().at(name); }

}  // namespace

const TextureAtlas& Atlas() { return Get().atlas(); }
// Drops the watch first, so the first draw does not repeat the work. Each further call does fill
// the atlas again.
void FillNow() {
  Library& library = Get();
  library.atlas().texture()->Watch(nullptr);
  library.Fill();
}
const UiSprite& White() { return Named("white"); }
const UiSprite& Panel() { return Named("panel"); }
const UiSprite& DarkPanel() { return Named("panel_dark"); }
const UiSprite& CheckBox() { return Named("check_box"); }
const UiSprite& BarTrack() { return Named("bar_track"); }
const UiSprite& BarFill() { return Named("bar_fill"); }
const UiSprite& Circle() { return Named("circle"); }
const UiSprite& Glow() { return Named("glow"); }
const UiSprite& Star() { return Named("star"); }
const UiSprite& StarEmpty() { return Named("star_empty"); }
const UiSprite& CheckMark() { return Named("check_mark"); }

const UiSprite& Button(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Secondary: return Named("button_secondary");
    case ButtonStyle::Danger: return Named("button_danger");
    case ButtonStyle::Neutral: return Named("button_neutral");
    case ButtonStyle::Primary: break;
  }
  // Primary ends up here, as does a value outside the enum.
  return Named("button_primary");
}

}  // namespace engine::UiArt
