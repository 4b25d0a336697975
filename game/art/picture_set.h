#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace zindra::art {

// A painted picture waiting for the atlas, with the size it is meant to have in the world.
struct Picture {
  std::string name;
  engine::Image image;
  engine::Vec2 worldSize;
};

class PictureSet {
 public:
  void Add(std::string name, engine::Image image, engine::Vec2 worldSize) {
    pictures_.push_back({std::move(name), std::move(image), worldSize});
  }
  // Keeps the picture's aspect: `worldWidth` across.
  void Add(std::string name, engine::Image image, float worldWidth) {
    float h = image.width() > 0 ? worldWidth * image.height() / image.width() : 0;
    Add(std::move(name), std::move(image), engine::Vec2{worldWidth, h});
  }
  const std::vector<Picture>& pictures() const { return pictures_; }
  std::vector<Picture>& pictures() { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

}  // namespace zindra::art
