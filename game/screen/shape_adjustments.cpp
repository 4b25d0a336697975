/*
 * Applies fixed scales and moves to interface objects, each once in Start, from the screen's
 * proportions at that moment; a later change of screen size is not followed. Ratios are rounded to
 * whole hundredths, so shapes can be compared as exact integers.
 */
#include "game/screen/shape_adjustments.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace zindra {

namespace ScreenShape {

int RatioHundredths(int width, int height) {
  // Zero stands for a ratio that cannot be computed; IsTall and IsSquat both reject it.
  if (height <= 0) return 0;
  // nearbyint rounds half to even under the default rounding mode.
  return static_cast<int>(std::nearbyint(static_cast<double>(width) / height * 100.0));
}
int WidthOverHeight() { return RatioHundredths(engine::Screen::width(), engine::Screen::height()); }
int HeightOverWidth() { return RatioHundredths(engine::Screen::height(), engine::Screen::width()); }
bool IsTall(int r) { return r >= 175 && r <= 178; }
bool IsSquat(int r) { return r == 133 || r == 134 || r == 143 || r == 144; }

}  // namespace ScreenShape

namespace {

std::string AsDecimal(int hundredths) {
  char text[32];
  // The padding keeps 205 as 2.05 rather than 2.5.
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

void LogAspect(int r) { engine::Log::Info("Gia Tri aspect " + AsDecimal(r)); }

// An interface element is laid out first, so the layout takes the move as its own
// instead of putting the element back.
void MoveLocal(engine::Component& c, engine::Vec3 p) {
  if (auto* rect = c.GetComponent<engine::RectTransform>()) rect->ApplyLayout();
  c.transform().SetLocalPosition(p);
}

}  // namespace

using ScreenShape::IsSquat;
using ScreenShape::IsTall;

void BKhome::Start() {
  const int r = ScreenShape::WidthOverHeight();
  LogAspect(r);
  if (r >= 216) return;
  engine::Vec3 scale = transform().localScale();
  // The two sets of ratios do not overlap, so at most one addition applies: 1280 by 720 gives 178
  // and adds 0.15.
  if (IsTall(r)) scale.y += 0.15f;
  if (IsSquat(r)) scale.y += 0.25f;
  transform().SetLocalScale(scale);
}

void Footer::Start() {
  const int r = ScreenShape::WidthOverHeight();
  if (r >= 216) return;
  if (IsTall(r)) MoveLocal(*this, {90, 320, 0});
  if (IsSquat(r)) MoveLocal(*this, {64, 320, 0});
}

void Header::Start() {
  const int r = ScreenShape::WidthOverHeight();
  if (r >= 216) return;
  if (IsTall(r)) MoveLocal(*this, {-90, 320, 0});
  if (IsSquat(r)) MoveLocal(*this, {-80, 320, 0});
}

void Title::Start() {
  if (ScreenShape::WidthOverHeight() == 133) MoveLocal(*this, {275, 70, 0});
}

void ipadshop::Start() {
  // The test has no lower end, so upright screens and the 0 of an unknown ratio are scaled too.
  if (ScreenShape::WidthOverHeight() <= 140) transform().SetLocalScale({0.83f, 0.9f, 0});
}

void x_footer::Start() {
  if (ScreenShape::WidthOverHeight() >= 200) MoveLocal(*this, {-70, -380, 0});
}

void ShopUi::Start() {
  // Height over width, so upright shapes: 1080 by 2160 gives 200 and moves, 1080 by 1920 gives 178
  // and does not.
  if (ScreenShape::HeightOverWidth() >= 200) MoveLocal(*this, {235, 1081, 0});
}

void Back::Start() {
  const int r = ScreenShape::HeightOverWidth();
  engine::Log::Info("TileManHinh: " + AsDecimal(r));
  const float dx = back ? 0.56f : -1.0f;
  // Height over width is 75 on a screen 1024 wide and 768 high, so the step is taken twice there:
  // 1.12 in all with back set, -2 without.
  const int moves = r == 75 ? 2 : 1;
  for (int i = 0; i < moves; ++i) transform().Translate({dx, 0, 0});
}

void shop::Start() { LogAspect(ScreenShape::WidthOverHeight()); }

}  // namespace zindra
