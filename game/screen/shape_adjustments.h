#pragma once

#include "engine/scene/component.h"

namespace zindra {

// Fixed touch-ups of particular interface objects for particular screen shapes, made
// once on their first frame. Shapes are told apart by the screen's width over height in
// hundredths, rounded half to even: "tall" is 175..178 (16:9 turned sideways), "squat"
// 133, 134, 143 or 144 (4:3 and 3:2 tablets). Any other shape is left alone.
namespace ScreenShape {
// Width over height (or height over width) in hundredths.
int RatioHundredths(int width, int height);
int WidthOverHeight();
int HeightOverWidth();
bool IsTall(int hundredths);
bool IsSquat(int hundredths);
}  // namespace ScreenShape

// The home backdrop: stretched taller on the listed shapes; logs the shape it saw.
class BKhome : public engine::Component {
 public:
  void Start() override;
};

class Footer : public engine::Component {
 public:
  void Start() override;
};

class Header : public engine::Component {
 public:
  void Start() override;
};

class Title : public engine::Component {
 public:
  void Start() override;
};

// The shop panel on tablets.
class ipadshop : public engine::Component {
 public:
  void Start() override;
};

class x_footer : public engine::Component {
 public:
  void Start() override;
};

// The shop's interface on very tall screens (height over width).
class ShopUi : public engine::Component {
 public:
  void Start() override;
};

// A back button pulled in from the edge: right with `back`, left without, and twice as
// far on a 4:3 screen held upright.
class Back : public engine::Component {
 public:
  bool back = false;
  void Start() override;
};

// Logs the screen shape, to tell which of the cases above a device falls in.
class shop : public engine::Component {
 public:
  void Start() override;
};

}  // namespace zindra
