/*
 * Gives a ball random colours and arms the spawner's spacing trigger. AutoChangeColor starts a
 * repeating timer that calls RandomColor, which sets look and type from one number so that the two
 * agree.
 */
#include "engine/core/random.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/level/mono_utils.h"

namespace zindra {

void Sphere::AutoChangeColor(float rate) {
  // The flag is set before the rate is checked, so a second call does nothing, whatever its rate.
  if (isAutoChangingColor) return;
  isAutoChangingColor = true;
  // A level without a rate would repaint the ball every frame; it keeps its colour instead.
  if (rate <= 0) return;
  InvokeRepeating("RandomColor", rate, rate, [this] { RandomColor(); });
}

void Sphere::RandomColor() {
  const MonoUtils* holder = sphere_fx::Holder();
  const int colours = holder && !holder->spheres.empty() ? static_cast<int>(holder->spheres.size()) : kNormalColourCount;
  const int colour = engine::Random::Range(0, colours);
  sphere_fx::ApplyLook(*this, colour);
  SphereController::ChangeSphereType(*this, static_cast<Type>(colour));
}

void Sphere::PathIndex() {
  SphereController* spawner = SphereController::instance;
  if (!spawner || pathIndex != spawner->KhoangCachBall) return;
  spawner->KhoangCachBallRa = true;
}

}  // namespace zindra
