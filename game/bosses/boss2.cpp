/*
 * Runs two separate beats from Update, one moving the boss to its next stand and one throwing a
 * shot at the cannon; neither advances while the game is paused. Start must come first, as it
 * finds the collider and the cannon, sets up the hearts and gives both beats their intervals.
 * Damage comes in through OnHit, and the last heart sets isDead, which Fire checks before each
 * throw.
 */
#include "game/bosses/boss2.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/bosses/boss_effects.h"
#include "game/bosses/stand_boss.h"
#include "game/bosses/stand_walk.h"
#include "game/core/ball_types.h"
#include "game/core/game_state.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"

namespace zindra {

void Boss2::OnDestroy() {
  // Missiles still flying to it find no boss and do nothing.
  if (instance == this) instance = nullptr;
}

void Boss2::Start() {
  engine::GameObject& self = gameObject();
  collider = self.GetComponent<engine::Collider>();
  if (!skeleton) skeleton = self.GetComponentInChildren<engine::SkeletonAnimation>(true);
  cannonTr = engine::Engine::Get().scene().FindWithTag("Cannon");
  hearts.Setup(HUD.get());
  // Puts the boss on a stand at start-up; later moves come from the jump beat.
  UpdatePosition();
  constexpr float kEvery = Const::BOSS2_CHANGE_POSITION_INTERVAL;
  jumpBeat_ = {kEvery, kEvery};
  fireBeat_ = {fireInterval, fireInterval};
  if (HUD) HUD->SetActive(false);
}

void Boss2::Update() {
  if (GameState::pauseGame) return;
  const float dt = engine::Time::deltaTime;
  if (jumpBeat_.Advance(dt)) UpdatePosition();
  if (fireBeat_.Advance(dt)) Fire();
}

void Boss2::UpdatePosition() {
  PlayBossSound(Sound::Others::Boss2_Het);
  // A level always gives a stand (the level check refuses one without).
  if (!positions.empty()) {
    // The remainder keeps the index inside the list even when positionIndex was set past its end:
    // with 3 stands, index 4 picks stand 1.
    const int32_t count = static_cast<int32_t>(positions.size());
    transform().SetPosition(InFrontOf(positions[static_cast<size_t>(positionIndex % count)]));
    positionIndex = NextStandInCycle(positionIndex % count, count);
  }
  PlayBossSound(Sound::Others::Boss2_Move);
}

void Boss2::Fire() {
  const MonoUtils* holder = MonoUtils::instance;
  if (isDead || !holder || !cannonTr || !fireTr) return;
  const engine::Vec3 start = fireTr->transform().position();
  const engine::Vec3 end = cannonTr->transform().position();
  engine::GameObject* shot = engine::Instantiate(holder->boss2Fire, start);
  if (!shot) return;
  fire = shot;
  if (skeleton) StandBoss::AnimationHit(*skeleton, "attack", false);
  // The callback keeps a Ref instead of the raw pointer, so it can tell whether the shot still
  // exists when the path ends.
  const engine::Ref<engine::GameObject> flying = shot;
  // Each shot goes when it arrives: one still flying when the next leaves would otherwise
  // stay on the shooter for good.
  engine::Tween::MoveAlongPath(*shot, {CUtils::GetMiddlePoint(start, end, kShotBend), end},
                               {.speed = fireSpeed, .easeType = engine::EaseType::linear, .onComplete = [flying] {
                                  if (flying) engine::Destroy(*flying);
                                }});
  PlayBossSound(Sound::Others::Boss2);
}

void Boss2::OnHit() {
  // A beaten boss returns before TakeHit, so late missiles cost no heart and do not count in
  // numBossHits; a refused hit has no effects either.
  if (isDead || !hearts.TakeHit()) return;
  if (fireTr) SpawnBossEffect(&MonoUtils::boss2FireHit, fireTr->transform().position());
  PlayBossSound(Sound::Others::Boss2_hit);
  if (MainController* level = MainController::instance) ++level->numBossHits;
  if (!hearts.IsDead()) return;
  // Set on the hit that empties the hearts, so the explosion and the reward routine start only
  // once.
  isDead = true;
  SpawnBossEffect(&MonoUtils::bombExplosion, InFrontOf(transform().position()));
  StartRoutine(BeatenBossReward(this));
  if (collider) collider->SetEnabled(false);
}

}  // namespace zindra
