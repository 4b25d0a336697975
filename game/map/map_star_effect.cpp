/*
 * Builds a halo and three sparks under one root, then animates them from a single running clock.
 * The builder hands the glow component references to the parts it creates, and the update skips a
 * part whose reference is empty.
 */
#include "game/map/map_star_effect.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/map/map_art.h"

namespace zindra {

void MapGlow::Update() {
  time_ += engine::Time::deltaTime;
  const float breath = std::sin(time_ * 2 * engine::Mathf::PI / kBreathSeconds);
  if (engine::UiImage* image = halo.get()) {
    image->transform().SetLocalScale(1.0f + 0.07f * breath);
    // Alpha swings between 0.56 and 1, so the brightest moment just reaches full opacity.
    image->color.a = 0.78f + 0.22f * breath;
  }
  for (size_t i = 0; i < sparks.size(); ++i) {
    engine::RectTransform* spark = sparks[i].get();
    if (!spark) continue;
    // Even spacing by index: three sparks start at 0, 120 and 240 degrees, and 36 degrees a second
    // takes each round in ten seconds.
    const float phase = static_cast<float>(i) / static_cast<float>(sparks.size());
    const float angle = (phase * 360 + time_ * kOrbitDegreesPerSecond) * engine::Mathf::Deg2Rad;
    spark->anchoredPosition = {std::cos(angle) * kOrbitRadius, std::sin(angle) * kOrbitRadius * 0.86f};
    // The phase term offsets the sparks by 3 radians each, so they don't twinkle in step.
    const float twinkle = 0.5f + 0.5f * std::sin(time_ * 5.1f + phase * 9.0f);
    spark->transform().SetLocalScale(0.55f + 0.5f * twinkle);
  }
}

void BuildMapStarEffect(engine::GameObject& root) {
  engine::Scene& scene = root.scene();
  engine::RectTransform::Require(root).SetAnchor({0.5f, 0.5f}, {240, 240});
  auto& glow = root.AddComponent<MapGlow>();

  engine::GameObject& haloObject = scene.CreateObject("Halo", &root.transform());
  engine::RectTransform::Require(haloObject).SetAnchor({0.5f, 0.5f}, {240, 240});
  auto& halo = haloObject.AddComponent<engine::UiImage>();
  halo.sprite = MapArt::Halo();
  halo.raycastTarget = false;
  glow.halo = halo;

  for (int i = 0; i < 3; ++i) {
    engine::GameObject& sparkObject = scene.CreateObject("Spark" + std::to_string(i), &root.transform());
    auto& rect = engine::RectTransform::Require(sparkObject);
    rect.SetAnchor({0.5f, 0.5f}, {34, 34});
    auto& spark = sparkObject.AddComponent<engine::UiImage>();
    spark.sprite = MapArt::Sparkle();
    spark.raycastTarget = false;
    // The order of adding sets each spark's place on the orbit.
    glow.sparks.emplace_back(rect);
  }
}

}  // namespace zindra
