/*
 * Turns the level's prop list into scene objects. SpawnLevelProps picks a template by kind,
 * instantiates it at the prop's position and copies the level's values into the components it
 * finds on the new object. A prop whose template yields no object is skipped and the rest still
 * come.
 */
#include "game/level/level_props_spawn.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/bosses/conso.h"
#include "game/bosses/hoa_booter.h"
#include "game/bosses/tat_hien_vat_chan.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

const engine::Template& TemplateOf(const MonoUtils& holder, PropKind kind) {
  switch (kind) {
    case PropKind::Flower: return holder.flowerBooster;
    case PropKind::TwoPointSpot: return holder.twoPointSpot;
    case PropKind::TimedObstacle: return holder.timedObstacle;
    case PropKind::HoleMouth: return holder.holeMouth;
    case PropKind::Pearl: return holder.pearlShell;
  }
  // Reached only by a value outside the listed kinds.
  return holder.flowerBooster;
}

void ConfigureFlower(HoaBooter& flower, const LevelProp& p, const MonoUtils& holder) {
  flower.delayBeforeFiring = p.delayBeforeFiring;
  flower.shotLifetime = p.shotLifetime;
  if (p.shot == FlowerShotKind::Falling) {
    flower.BosterBullet = holder.flowerShotFalling;
    flower.dixuong = p.dixuong;
    flower.velocity = p.velocity;
    // A falling shot is described by its velocity, so it returns before a target object is made.
    return;
  }
  flower.BosterBullet = holder.flowerShotHoming;
  flower.speed = p.speed;
  // The flower aims at an object, not a position, so each homing flower gets its own marker at the
  // level's target point.
  engine::GameObject& target = engine::Engine::Get().scene().CreateObject("FlowerTarget");
  target.transform().SetPosition(p.target);
  flower.target = &target;
}

}  // namespace

void SpawnLevelProps(const std::vector<LevelProp>& props) {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder) return;
  for (const LevelProp& p : props) {
    engine::GameObject* made = engine::Instantiate(TemplateOf(*holder, p.kind), p.position);
    if (!made) continue;
    // Values go by the components found, not by `p.kind`, so a template with different components
    // is configured accordingly.
    if (HoaBooter* flower = made->GetComponent<HoaBooter>()) ConfigureFlower(*flower, p, *holder);
    if (TatHienVatChan* obstacle = made->GetComponent<TatHienVatChan>()) {
      obstacle->a = p.a;
      obstacle->b = p.b;
    }
    if (Conso* shell = made->GetComponent<Conso>()) {
      shell->closedSeconds = p.closedSeconds;
      shell->openSeconds = p.openSeconds;
    }
  }
}

}  // namespace zindra
