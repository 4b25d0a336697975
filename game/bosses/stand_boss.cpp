/*
 * Runs a boss that jumps between stands, fires at the cannon and loses hearts to balls. Start
 * looks up what the rest needs and makes the first move; Update then drives separate beats for
 * moving and for the shield. UpdatePosition ends in Fire, so a move, whether from the beat or from
 * a hit, also attempts a shot. A hit runs from OnTriggerEnter through MMMOnHit to the hearts, and
 * Die follows when they are empty.
 */
#include "game/bosses/stand_boss.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "engine/tween/tween.h"
#include "game/audio/sound.h"
#include "game/bosses/boss_effects.h"
#include "game/bosses/stand_walk.h"
#include "game/core/ball_types.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"

namespace zindra {

Boss4::Boss4() : StandBoss({&MonoUtils::DanLua, "ban", "ban", true, false}) {}
Boss6::Boss6() : StandBoss({&MonoUtils::danIce, "ban tay phai", "ban tay trai", true, true}) {}
Boss7::Boss7() : StandBoss({&MonoUtils::DanLua1, "ban", "ban", false, true}) {}

void StandBoss::AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop) {
  // A clip that is already playing goes on instead of starting over, and idle is not queued again.
  if (obj.AnimationName(0) == nameAnimation) return;
  obj.SetAnimation(0, nameAnimation, loop);
  obj.AddAnimation(0, "idle", true);
}

void StandBoss::Start() {
  engine::GameObject& self = gameObject();
  collider = self.GetComponent<engine::Collider>();
  if (!skeleton) skeleton = self.GetComponentInChildren<engine::SkeletonAnimation>(true);
  cannonTr = engine::Engine::Get().scene().FindWithTag("Cannon");
  hearts.Setup(HUD.get());
  Canfire = true;
  if (isSet) {
    Canprotect = true;
    shieldBeat_ = {fireInterval, fireInterval};
  }
  // Comes after the cannon lookup and Canfire, because the move ends in Fire, which gives up
  // without a cannon and takes its side from that flag.
  UpdatePosition();
  constexpr float kEvery = Const::BOSS2_CHANGE_POSITION_INTERVAL;
  jumpBeat_ = {kEvery, kEvery};
  if (HUD) HUD->SetActive(false);
}

void StandBoss::Update() {
  if (GameState::pauseGame) return;
  const float dt = engine::Time::deltaTime;
  if (isSet && shieldBeat_.Advance(dt)) UpdateProtect();
  if (jumpBeat_.Advance(dt)) UpdatePosition();
}

void StandBoss::UpdatePosition() {
  if (skeleton) AnimationHit(*skeleton, "bien", false);
  // A level always gives a stand (the level check refuses one without); one built in code
  // without any stays where it is.
  if (!positions.empty()) {
    const int32_t count = static_cast<int32_t>(positions.size());
    // The remainder keeps the index inside the list: index 5 with 3 stands gives stand 2.
    engine::Vec3 stand = positions[static_cast<size_t>(positionIndex % count)];
    if (dressing_.standsInFront) stand = InFrontOf(stand);
    transform().SetPosition(stand);
    positionIndex = NextStandBackAndForth(positionIndex % count, count, Canback);
  }
  Fire();
}

void StandBoss::Fire() {
  const MonoUtils* holder = MonoUtils::instance;
  // Checked before Canfire flips, so a call stopped at this point does not use up a side's turn.
  if (isDead || !holder || !cannonTr) return;
  const bool first = Canfire;
  Canfire = !first;
  const engine::GameObject* point = first ? fireTr1.get() : fireTr2.get();
  const engine::Vec3 start = point ? point->transform().position() : transform().position();
  // Read once at firing: the shot flies to where the cannon stood then, and the second side aims
  // kSecondAim away from it.
  const engine::Vec3 end = cannonTr->transform().position() + (first ? engine::Vec3{} : kSecondAim);
  engine::GameObject* shot = engine::Instantiate(holder->*dressing_.shot, start);
  if (!shot) return;
  (first ? fire1 : fire2) = shot;
  if (skeleton) AnimationHit(*skeleton, first ? dressing_.fireFrom1 : dressing_.fireFrom2, false);
  // The callback runs after the flight, when boss or shot may be gone; a Ref can be tested for
  // that.
  const engine::Ref<StandBoss> self = this;
  const engine::Ref<engine::GameObject> flying = shot;
  engine::Tween::MoveAlongPath(*shot, {CUtils::GetMiddlePoint(start, end, kShotBend), end},
                               {.speed = fireSpeed, .easeType = engine::EaseType::linear, .onComplete = [self, flying] {
                                  // The shot that arrived goes too, also when a later one took
                                  // its place as the latest or its boss is gone.
                                  if (flying) engine::Destroy(*flying, kShotLinger);
                                  if (self) self->OnMoveComplete();
                                }});
  PlayBossSound(Sound::Others::Boss2);
}

void StandBoss::OnMoveComplete() {
  engine::Timer::Schedule(*this, kShotLinger, [this] {
    if (fire1) engine::Destroy(*fire1);
    if (fire2) engine::Destroy(*fire2);
  });
}

void StandBoss::UpdateProtect() {
  // Protect takes the flag before it flips, so starting from true the beats give on, off, on.
  if (Protect) Protect->SetActive(Canprotect);
  Canprotect = !Canprotect;
}

void StandBoss::OnTriggerEnter(engine::Collider& other) {
  // Contacts of one step may come after the last hit; a beaten boss lets balls fly on.
  if (isDead) return;
  Sphere* ball = TakeFlyingBall(other, dressing_.needsSphereTag);
  if (!ball) return;
  MMMOnHit();
  RemoveTakenBall(*ball);
  GameState::EndFlying();
}

void StandBoss::MMMOnHit() {
  if (isDead) return;
  SpawnBossEffect(&MonoUtils::HieuUngBoss, InFrontOf(transform().position()));
  if (isSet) {
    if (Protect) Protect->SetActive(true);
    // The hit raised the shield, so the next beat must lower it.
    Canprotect = false;
  }
  hearts.TakeHit();
  PlayBossSound(Sound::Others::Boss2_hit);
  if (skeleton) AnimationHit(*skeleton, "trungdan", false);
  if (MainController* level = MainController::instance) ++level->numBossHits;
  // Runs before the death check, so after the last hit Die puts its explosion at the stand the
  // boss has just moved to.
  UpdatePosition();
  PlayBossSound(Sound::Others::Boss1);
  if (hearts.IsDead()) Die();
}

void StandBoss::Die() {
  isDead = true;
  SpawnBossEffect(&MonoUtils::bombExplosion, InFrontOf(transform().position()));
  StartRoutine(BeatenBossReward(this));
  if (collider) collider->SetEnabled(false);
}

}  // namespace zindra
