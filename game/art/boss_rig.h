#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace zindra {

// The configurable boss's body. The boss's animator only keeps the state (its triggers
// "Attack", "Hurt", "Die", "reset", "bien-hinh"); every state it enters plays the skeleton
// clip of the same name on the body, which poses the picture, and the skeleton's skin tints
// it. Each weakening skin also lights a glow of its own colour behind the boss.
class BossRig : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::SpriteRenderer> body;
  engine::Ref<engine::SpriteRenderer> aura;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnState(const std::string& state);
  uint64_t token_ = 0;
};

// The states and triggers of a boss's animator. States last as their clips do, so the
// animator is back at rest ("Idle") when the body is; "Die" and "bien-hinh" hold.
void AddBossStates(engine::Animator& animator, float syncDelay);
// The clips of a boss's body, the wind-up springing at `syncDelay`, and its four skins.
void AddBossClips(engine::SkeletonAnimation& skeleton, float syncDelay);
// The glow behind a boss in `skin`; clear for the unhurt look.
engine::Color AuraColour(const std::string& skin);

}  // namespace zindra
