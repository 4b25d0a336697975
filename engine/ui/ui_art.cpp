#include "engine/ui/ui_art.h"

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_art_paint.h"

namespace engine::UiArt {

namespace {

struct Library {
  TextureAtlas atlas;
  std::map<std::string, UiSprite> sprites;
};

Library Build() {
  std::map<std::string, UiArtPaint::Painted> painted;
  painted["white"] = {Image(8, 8, Color::White()), {}, {}};
  painted["panel"] = UiArtPaint::Panel();
  painted["panel_dark"] = UiArtPaint::DarkPanel();
  painted["button_primary"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Primary));
  painted["button_secondary"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Secondary));
  painted["button_danger"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Danger));
  painted["button_neutral"] = UiArtPaint::Button(ColoursOf(ButtonStyle::Neutral));
  painted["circle"] = UiArtPaint::Circle();
  painted["glow"] = UiArtPaint::Glow();
  painted["star"] = UiArtPaint::Star();
  painted["star_empty"] = UiArtPaint::StarEmpty();
  painted["check_box"] = UiArtPaint::CheckBox();
  painted["check_mark"] = UiArtPaint::CheckMark();
  painted["bar_track"] = UiArtPaint::BarTrack();
  painted["bar_fill"] = UiArtPaint::BarFill();

  AtlasBuilder builder;
  for (auto& [name, p] : painted) builder.Add(name, p.image);
  std::string error;
  std::optional<TextureAtlas> atlas = builder.Build(&error, 2048);
  if (!atlas) {
    // Fixed pictures of a known size: not fitting is a programming error.
    Log::Error("UI art does not fit its atlas: " + error);
    std::abort();
  }
  Library library{std::move(*atlas), {}};
  for (auto& [name, p] : painted) {
    UiSprite s;
    s.sprite.texture = library.atlas.texture();
    s.sprite.uv = *library.atlas.Uv(name);
    s.sprite.size = {static_cast<float>(p.image.width()), static_cast<float>(p.image.height())};
    s.border = p.border;
    s.padding = p.padding;
    s.pixelsPerUnit = name == "white" ? 1 : UiArtPaint::kTexelsPerPixel;
    library.sprites[name] = std::move(s);
  }
  // Sample the middle of the white patch only, so filtering never reaches its edge.
  UiSprite& white = library.sprites["white"];
  Rect uv = white.sprite.uv;
  white.sprite.uv = {uv.x + uv.width * 0.25f, uv.y + uv.height * 0.25f, uv.width * 0.5f, uv.height * 0.5f};
  return library;
}

Library& Get() {
  static Library library = Build();
  return library;
}

const UiSprite& Named(const char* name) { return Get().sprites.at(name); }

}  // namespace

const TextureAtlas& Atlas() { return Get().atlas; }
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
  return Named("button_primary");
}

}  // namespace engine::UiArt
