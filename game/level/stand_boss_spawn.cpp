/*
 * Brings in four kinds of boss along one path. Each SpawnBoss function names a template of the
 * holder and supplies a small function that picks that boss's fields out of the level's numbers.
 * SpawnLater shows the banner at once, then waits kBossDelay on a timer tied to the level
 * controller before it creates the boss and copies the numbers in.
 */
#include "game/level/stand_boss_spawn.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/time/timer.h"
#include "game/bosses/boss2.h"
#include "game/bosses/stand_boss.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

// The banner hangs over the middle of the board, in front of the chains.
constexpr engine::Vec3 kBannerAt{0, 1.2f, -3};

// The numbers of one boss on stands, as the level gives them.
struct StandBossNumbers {
  float fireInterval;
  float fireSpeed;
  int heartStrength;
  // Points into the Attacks it was read from, so that object must outlive this struct.
  const std::vector<engine::Vec3>* positions;
  bool isSet;
};

void ShowBanner() {
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->levelboss)
    engine::Instantiate(holder->levelboss, kBannerAt);
}

// The numbers argument is a plain function pointer, which the captureless lambdas below convert
// to, so the timer can keep a copy of it.
template <class Boss>
void SpawnLater(MainController& level, engine::Template MonoUtils::*templ, std::shared_ptr<const Attacks> config,
                StandBossNumbers (*numbers)(const Attacks&)) {
  ShowBanner();
  // Capturing the shared pointer by value keeps the level's numbers alive until the timer fires,
  // after the caller has returned.
  engine::Timer::Schedule(level, MainController::kBossDelay, [templ, config, numbers] {
    // Looked up when the timer fires rather than captured, so a holder destroyed during the delay
    // reads as null and no boss is made.
    const MonoUtils* holder = MonoUtils::instance;
    engine::GameObject* made = holder ? engine::Instantiate(holder->*templ) : nullptr;
    Boss* boss = made ? made->GetComponent<Boss>() : nullptr;
    if (!boss) return;
    const StandBossNumbers n = numbers(*config);
    boss->fireInterval = n.fireInterval;
    boss->fireSpeed = n.fireSpeed;
    boss->hearts.heartStrength = n.heartStrength;
    // Copies the list, so the boss does not depend on config once the callback ends.
    boss->positions = *n.positions;
    // Decided at compile time for each Boss type: one without an isSet member compiles with this
    // line left out.
    if constexpr (requires { boss->isSet; }) boss->isSet = n.isSet;
  });
}

}  // namespace

void SpawnBoss2(MainController& level, std::shared_ptr<const Attacks> config) {
  SpawnLater<Boss2>(level, &MonoUtils::boss2, std::move(config), [](const Attacks& a) {
    // The closing false only fills the isSet slot, as no level field is read for it here.
    return StandBossNumbers{a.boss2_FireInterval, a.boss2_FireSpeed, a.boss2_HeartStrength, &a.boss2_Positions, false};
  });
}

void SpawnBoss4(MainController& level, std::shared_ptr<const Attacks> config) {
  SpawnLater<Boss4>(level, &MonoUtils::boss4, std::move(config), [](const Attacks& a) {
    return StandBossNumbers{a.boss4_FireInterval, a.boss4_FireSpeed, a.boss4_HeartStrength, &a.boss4_Positions, a.isSet4};
  });
}

void SpawnBoss6(MainController& level, std::shared_ptr<const Attacks> config) {
  SpawnLater<Boss6>(level, &MonoUtils::boss6, std::move(config), [](const Attacks& a) {
    return StandBossNumbers{a.boss6_FireInterval, a.boss6_FireSpeed, a.boss6_HeartStrength, &a.boss6_Positions, a.isSet6};
  });
}

void SpawnBoss7(MainController& level, std::shared_ptr<const Attacks> config) {
  SpawnLater<Boss7>(level, &MonoUtils::boss7, std::move(config), [](const Attacks& a) {
    return StandBossNumbers{a.boss7_FireInterval, a.boss7_FireSpeed, a.boss7_HeartStrength, &a.boss7_Positions, a.isSet7};
  });
}

}  // namespace zindra
