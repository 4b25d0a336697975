#include "game/screen/object_limits.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "game/screen/c_camera.h"

namespace zindra {

void MarginObject::Start() {
  const UICamera* camera = UICamera::instance;
  if (!camera) return;
  const float w = camera->width, h = camera->height;
  engine::Vec3 p = transform().position();
  if (isMarginLeft) p.x = marginLeft - w;
  if (isMarginRight) p.x = w - marginRight;
  if (isMarginTop) p.y = h - marginTop;
  if (isMarginBottom) p.y = marginBottom - h;
  transform().SetPosition(p);
}

void LimitPosition::LateUpdate() {
  engine::Vec3 p = transform().position();
  // max before min, so a box given upside down pins to its min corner instead of failing.
  p.x = std::max(std::min(p.x, maxXAndY.x), minXAndY.x);
  p.y = std::max(std::min(p.y, maxXAndY.y), minXAndY.y);
  transform().SetPosition(p);
}

}  // namespace zindra
