/*
 * Runs the fight of a boss carried about by a mover, from its shots to the win. Start gathers the
 * references and sets up the hearts, and until it has found the cannon Fire does nothing. Each
 * shot flies on a tween whose end calls OnMoveComplete, which clears the shots away. MMMOnHit
 * takes from the hearts and hands the last hit to Die, whose isDead flag then stops both firing
 * and hits.
 */
#include "game/bosses/travelling_boss.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/time/timer.h"
#include "engine/tween/tween.h"
#include "game/audio/sound.h"
#include "game/bosses/boss_effects.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"

namespace zindra {


void TravellingBoss::Start() {
  engine::GameObject& self = gameObject();
  collider = self.GetComponent<engine::Collider>();
  skeleton_ = self.GetComponentInChildren<engine::SkeletonAnimation>(true);
  cannonTr = engine::Engine::Get().scene().FindWithTag("Cannon");
  hearts.Setup(HUD.get());
  Canfire = true;
  if (VongBaove) VongBaove->SetActive(isBaove);
  if (HUD) HUD->SetActive(false);
}

void TravellingBoss::AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop) {
  if (obj.AnimationName(0) == nameAnimation) return;
  obj.SetAnimation(0, nameAnimation, loop);
  obj.AddAnimation(0, "idle", true);
}

void TravellingBoss::Fire() {
  const MonoUtils* holder = MonoUtils::instance;
  // A shot needs the shooter to aim at.
  if (isDead || !holder || !cannonTr) return;
  const bool first = Canfire;
  const engine::Ref<engine::GameObject>& point = first ? fireTr1 : fireTr2;
  const engine::Vec3 start = (point ? point->transform() : transform()).position();
  // With the cannon at (1, -4, 0), the first shot ends there and the second at (1, -6, -0.4).
  const engine::Vec3 end = cannonTr->transform().position() + (first ? engine::Vec3{} : kLowShot);
  engine::GameObject* shot = engine::Instantiate(ShotTemplate(*holder), start);
  if (!shot) return;
  (first ? fire1 : fire2) = shot;
  // Turned only once a shot exists, so a failed Instantiate leaves the same fire point next in
  // turn.
  Canfire = !Canfire;
  if (skeleton_) AnimationHit(*skeleton_, FireAnimation(first), false);
  engine::Tween::MoveAlongPath(
      *shot, {CUtils::GetMiddlePoint(start, end, kShotCurve), end},
      {.speed = fireSpeed, .easeType = engine::EaseType::linear,
       .onComplete = [boss = engine::Ref<TravellingBoss>(this), landed = engine::Ref<engine::GameObject>(shot)] {
         // A shot landing after its boss has gone is not left lying at the shooter's feet.
         if (boss)
           boss->OnMoveComplete();
         else if (landed)
           engine::Destroy(*landed);
       }});
  PlayBossSound(Sound::Others::Boss2);
}

void TravellingBoss::OnMoveComplete() {
  // fire1 and fire2 are read when the timer runs, not when the shot lands, so a shot fired in
  // between is removed too.
  engine::Timer::Schedule(*this, kShotCleanup, [this] {
    if (fire1) engine::Destroy(*fire1);
    if (fire2) engine::Destroy(*fire2);
  });
}

void TravellingBoss::MMMOnHit() {
  // A second contact in the step of the last hit, or a ball touching a beaten boss.
  if (isDead || hearts.IsDead()) return;
  SpawnBossEffect(&MonoUtils::HieuUngBoss, InFrontOf(transform().position()));
  hearts.TakeHit();
  PlayBossSound(Sound::Others::Boss2_hit);
  if (skeleton_) AnimationHit(*skeleton_, "trungdan", false);
  PlayBossSound(Sound::Others::Boss1);
  // Counted before Die, so the last hit is already included when OnWin runs.
  if (MainController* level = MainController::instance) ++level->numBossHits;
  if (hearts.IsDead()) Die();
}

void TravellingBoss::Die() {
  isDead = true;
  SpawnBossEffect(&MonoUtils::bombExplosion, InFrontOf(transform().position()));
  if (MainController* level = MainController::instance) {
    // Set before OnWin, so the win handling finds the boss already marked as beaten.
    level->bossBeaten = true;
    level->OnWin();
  }
  engine::Timer::Schedule(*this, kRemoveDelay, [this] { engine::Destroy(gameObject()); });
  // Switched off at once, because the object itself stays for kRemoveDelay.
  if (collider) collider->SetEnabled(false);
}

}  // namespace zindra
