#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra::art {

// A picture the atlas will hold: its name, pixel size and world size are known at once;
// its pixels are painted only when something is going to be drawn.
struct Picture {
  std::string name;
  int width = 0, height = 0;
  engine::Vec2 worldSize;
  // Paints exactly width x height pixels.
  std::function<engine::Image()> paint;
};

// How to paint a picture of a known size, later.
struct Painter {
  int width = 0, height = 0;
  std::function<engine::Image()> paint;
};

class PictureSet {
 public:
  void Add(std::string name, Painter painter, engine::Vec2 worldSize) {
    pictures_.push_back({std::move(name), painter.width, painter.height, worldSize, std::move(painter.paint)});
  }
  // Keeps the picture's aspect: `worldWidth` across.
  void Add(std::string name, Painter painter, float worldWidth) {
    float h = painter.width > 0 ? worldWidth * painter.height / painter.width : 0;
    Add(std::move(name), std::move(painter), engine::Vec2{worldWidth, h});
  }
  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

}  // namespace zindra::art
