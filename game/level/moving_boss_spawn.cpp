/*
 * Makes bosses and patrol props from templates and writes the level's numbers into them right
 * after creation. Standing bosses get a position and their firing settings. Travelling ones go
 * through SpawnTraveller, which starts them beside the board, creates a marker for each of three
 * stops and hands the markers to the mover. SpawnMovers reuses the same marker step for the listed
 * props, but starts each on its first stop.
 */
#include "game/level/moving_boss_spawn.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "game/art/template_names.h"
#include "game/bosses/boss1.h"
#include "game/bosses/boss10.h"
#include "game/bosses/boss1plus.h"
#include "game/bosses/boss3.h"
#include "game/bosses/patrol_props.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"

namespace zindra {

namespace {

// A travelling boss comes in from beside the board, level with its first stop: from above
// it would cross the chains on its way, and the tiki is hurt by every ball it touches.
constexpr float kEntryBesideBoard = 1.5f;

// The member pointer chooses which template of the holder to copy, so one helper serves each boss.
// The result is null when the holder, the template, the new object or its Kind component is
// missing, and callers must check it before writing settings.
template <class Kind>
Kind* Make(engine::Template MonoUtils::*templ, engine::Vec3 at = {}) {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder || !(holder->*templ)) return nullptr;
  engine::GameObject* made = engine::Instantiate(holder->*templ, at);
  return made ? made->GetComponent<Kind>() : nullptr;
}

// A marker the patrol heads for; it stays for the level.
engine::GameObject& StopMarker(const std::string& name, engine::Vec3 at) {
  engine::GameObject& marker = engine::Engine::Get().scene().CreateObject(name);
  marker.transform().SetPosition(at);
  return marker;
}

// Fills pos1 to pos3 in order and ignores stops past the third; with fewer, the remaining fields
// keep what they had. Owner "Boss10" gives markers named Boss10Stop1, Boss10Stop2 and Boss10Stop3.
void SetStops(PatrolStops& patrol, const std::string& owner, const std::vector<engine::Vec3>& stops) {
  engine::Ref<engine::GameObject>* fields[] = {&patrol.pos1, &patrol.pos2, &patrol.pos3};
  for (size_t i = 0; i < stops.size() && i < 3; ++i)
    *fields[i] = &StopMarker(owner + "Stop" + std::to_string(i + 1), stops[i]);
  // True for exactly two stops, so one stop or three leave it false.
  patrol.haidiem = stops.size() == 2;
}

template <class Boss, class Mover>
Boss* SpawnTraveller(engine::Template MonoUtils::*templ, const std::string& name, engine::Vec3 a, engine::Vec3 b,
                     engine::Vec3 c) {
  const float side = CUtils::PlayAreaHalfSize().x + kEntryBesideBoard;
  // The side is the one nearer the middle stop b, with x = 0 counting as right. For a half-width
  // of 5 and b at x = -2, the boss starts at x = -6.5 and at b's height.
  const engine::Vec3 entry{b.x < 0 ? -side : side, b.y, b.z};
  Boss* boss = Make<Boss>(templ, entry);
  Mover* mover = boss ? boss->gameObject().template GetComponent<Mover>() : nullptr;
  // A boss without the mover is still returned, so the caller's firing and heart settings reach
  // it.
  if (!mover) return boss;
  SetStops(*mover, name, {a, b, c});
  // Must follow SetStops, which is what fills pos2.
  mover->startPos = mover->pos2;
  return boss;
}

}  // namespace

void SpawnBoss1(const Attacks& a) {
  if (Boss1* boss = Make<Boss1>(&MonoUtils::boss1, a.boss1_Position)) {
    boss->fireInterval = a.boss1_FireInterval;
    boss->ballType = a.boss1_ballType;
  }
}

void SpawnBoss3(const Attacks& a) {
  if (Boss3* boss = Make<Boss3>(&MonoUtils::boss3, a.boss3_Position)) {
    boss->fireInterval = a.boss3_FireInterval;
    boss->fireSpeed = a.boss3_FireSpeed;
    boss->transform().SetRotation(a.boss3_Rotation);
  }
}

void SpawnBoss1plus(const Attacks& a) {
  auto* boss = SpawnTraveller<Boss1plus, MovingBossTiki>(&MonoUtils::bossplus, "Boss1plus", a.PositionA, a.PositionB,
                                                         a.PositionC);
  if (!boss) return;
  boss->fireSpeed = a.boss1plus_FireSpeed;
  boss->hearts.heartStrength = a.boss1plus_HeartStrength;
  boss->isBaove = a.isProtectplush;
}

void SpawnBoss10(const Attacks& a) {
  auto* boss =
      SpawnTraveller<Boss10, MovingBoss10>(&MonoUtils::boss10, "Boss10", a.PositionA10, a.PositionB10, a.PositionC10);
  if (!boss) return;
  boss->fireSpeed = a.boss10_FireSpeed;
  boss->hearts.heartStrength = a.boss10_HeartStrength;
  boss->isBaove = a.isProtect10;
}

void SpawnMovers(const Attacks& a) {
  for (size_t i = 0; i < a.movers.size(); ++i) {
    const LevelMover& m = a.movers[i];
    if (m.stops.empty()) continue;
    const char* name = m.kind == LevelMover::Kind::MovingEme ? names::kMovingEme : names::kMovingPlatform;
    engine::GameObject* made = engine::Instantiate(name, m.stops.front());
    Patrol* patrol = made ? made->GetComponent<Patrol>() : nullptr;
    if (!patrol) continue;
    // The list index keeps marker names apart when two props share a template. It counts entries
    // skipped for having no stops too.
    SetStops(*patrol, std::string(name) + std::to_string(i), m.stops);
    patrol->startPos = patrol->pos1;
    // Without a speed in the level, the template's own value stands.
    if (m.speed) patrol->speed = *m.speed;
    // The list mixes kinds behind Patrol, and the cast gives null for a prop that is not a
    // MovingEme, which then skips this setting.
    if (auto* creature = dynamic_cast<MovingEme*>(patrol)) creature->Flix_Pos2 = m.Flix_Pos2;
  }
}

}  // namespace zindra
