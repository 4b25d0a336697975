/*
 * Sets the boss up, keeps the zigzag settings of projectile templates and counts overlapping
 * freezes. Awake registers the object as instance only when isBoss is set. Start finds its parts,
 * fills heartRemain from health and places it on the first route point before starting the
 * movement and fire routines, so the level's numbers must be in place by then. Both routines wait
 * on Held.
 */
#include "game/bosses/boss_a1.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/camera_shake.h"
#include "game/core/game_state.h"

namespace zindra {

std::map<std::string, bool>& BossA1::TemplateZigzags() {
  // One map shared by all bosses and keyed by template name, so an entry outlasts the boss that
  // wrote it.
  static std::map<std::string, bool> zigzags;
  return zigzags;
}

std::optional<bool> BossA1::TemplateZigzag(const engine::Template& templ) {
  auto it = TemplateZigzags().find(templ.name);
  if (it == TemplateZigzags().end()) return std::nullopt;
  return it->second;
}

void BossA1::Awake() {
  if (isBoss) instance = this;
}

void BossA1::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BossA1::ResetBullet() {
  if (heartRemain == 0 && bullet) TemplateZigzags()[bullet.name] = false;
}

void BossA1::Start() {
  // Must run before heartRemain is filled from health, because it acts only while heartRemain is
  // still 0.
  ResetBullet();
  engine::GameObject& self = gameObject();
  collider = self.GetComponent<engine::Collider>();
  anim = self.GetComponent<engine::Animator>();
  skeletonAnimation = self.GetComponentInChildren<engine::SkeletonAnimation>(true);
  engine::Scene& scene = engine::Engine::Get().scene();
  cannonTr = scene.FindWithTag("Cannon");
  heartRemain = health;
  cameraShake = scene.FindObjectOfType<CameraShake>();
  if (HaveSkin && skeletonAnimation) {
    skeletonAnimation->SetSkin(kSkinStart);
    skeletonAnimation->SetToSetupPose();
  }
  transform().SetPosition(FirstPoint());
  moving = true;
  StartRoutine(MoveRoutine());
  if (VongBaove) VongBaove->SetActive(isCover);
  if (AllowShooting) StartRoutine(FireRoutine());
}

bool BossA1::Held() const { return isFreeze || GameState::pauseGame; }

engine::Vec3 BossA1::FirstPoint() const {
  return worldMovingPoints.empty() ? engine::Vec3{0, 1, 0} : worldMovingPoints.front();
}

// The ambient voice, every Spaw seconds.
void BossA1::Update() {
  if (Currenttimespaw > Spaw) {
    Currenttimespaw = 0;
    if (SoundManager::instance) SoundManager::instance->OnplayButtonSound();
  }
  Currenttimespaw += engine::Time::deltaTime;
}

void BossA1::AnimationHit(engine::SkeletonAnimation& obj, const std::string& nameAnimation, bool loop) {
  if (obj.AnimationName(0) == nameAnimation) return;
  obj.SetAnimation(0, nameAnimation, loop);
  obj.AddAnimation(0, "Idle", true);
}

void BossA1::HitRocket(float time) {
  isFreeze = true;
  ++freezes_;
  // Each freeze takes back only its own count: with 2 s begun at 0 and 3 s begun at 1, the count
  // drops to 1 at 2 s and the boss thaws at 4 s.
  engine::Timer::Schedule(*this, time, [this] { isFreeze = --freezes_ > 0; });
}

}  // namespace zindra
