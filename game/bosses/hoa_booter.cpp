/*
 * Runs the flower as a cycle: a timer calls Reload, the next Update sees canshoot and starts the
 * shot, and Fire makes it after its delay and then schedules the following reload.
 */
#include "game/bosses/hoa_booter.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/time/timer.h"
#include "game/audio/sound.h"
#include "game/bosses/flower_shots.h"

namespace zindra {

void HoaBooter::Start() {
  canshoot = false;
  const engine::Transform* spot = transform().Find("Danposi");
  // Read once, so a flower that moves later still fires from the place it had at Start.
  BosterSpawnPos = spot ? spot->position() : transform().position();
  engine::Timer::Schedule(*this, delayBeforeFiring, [this] { Reload(); });
}

void HoaBooter::Update() {
  if (!canshoot) return;
  BosterBullets();
  canshoot = false;
}

void HoaBooter::BosterBullets() {
  if (engine::SkeletonAnimation* flower = skeletonAnimation.get()) {
    flower->SetAnimation(0, "ban", false);
    flower->AddAnimation(0, "idle", true);
  }
  StartRoutine(Fire());
}

engine::Routine HoaBooter::Fire() {
  co_await engine::WaitForSeconds(kShotDelay);
  if (engine::GameObject* made = engine::Instantiate(BosterBullet, BosterSpawnPos)) {
    if (FlowerShot* shot = made->GetComponent<FlowerShot>()) {
      shot->booter = this;
      shot->lifetime = shotLifetime;
    }
    if (Flowerdan* homing = made->GetComponent<Flowerdan>()) homing->speed = speed;
    if (Sound::instance) Sound::instance->Play(Sound::Others::Shoot);
  }
  // Stands outside the check above, so a shot that could not be made does not stop the cycle.
  engine::Timer::Schedule(*this, delayBeforeFiring, [this] { Reload(); });
}

}  // namespace zindra
