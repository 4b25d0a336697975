/*
 * Changes parts of a transform's position by reading the whole vector, replacing the wanted
 * coordinates and writing it back, and turns a transform towards a point in the xy plane.
 */
#include "game/progress/plugin_extension.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace zindra {

void PluginExtension::SetX(engine::Transform& t, float x) {
  engine::Vec3 p = t.position();
  t.SetPosition({x, p.y, p.z});
}

void PluginExtension::SetY(engine::Transform& t, float y) {
  engine::Vec3 p = t.position();
  t.SetPosition({p.x, y, p.z});
}

void PluginExtension::SetZ(engine::Transform& t, float z) {
  engine::Vec3 p = t.position();
  t.SetPosition({p.x, p.y, z});
}

void PluginExtension::SetLocalX(engine::Transform& t, float x) {
  engine::Vec3 p = t.localPosition();
  t.SetLocalPosition({x, p.y, p.z});
}

void PluginExtension::SetLocalY(engine::Transform& t, float y) {
  engine::Vec3 p = t.localPosition();
  t.SetLocalPosition({p.x, y, p.z});
}

void PluginExtension::SetPosition2D(engine::Transform& t, engine::Vec3 target) {
  t.SetPosition({target.x, target.y, t.position().z});
}

void PluginExtension::LookAt2D(engine::Transform& t, engine::Vec3 target, float angle) {
  engine::Vec3 p = t.position();
  float degrees = std::atan2(target.y - p.y, target.x - p.x) * engine::Mathf::Rad2Deg;
  // atan2 measures from the x axis, while the up axis sits at 90 degrees, hence the subtraction. A
  // target straight to the right gives 0 - 90 = -90, a quarter turn clockwise from up, before
  // `angle` is added.
  t.SetRotation(degrees - 90 + angle);
}

void PluginExtension::LookAt2D(engine::Transform& t, const engine::Transform& target, float angle) {
  LookAt2D(t, target.position(), angle);
}

}  // namespace zindra
