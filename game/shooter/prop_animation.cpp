/*
 * Starts an animation on track 0 with a looping idle queued behind it.
 */
#include "game/shooter/prop_animation.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"

namespace zindra {

void PlayWithIdleAfter(engine::GameObject& obj, const std::string& name, bool loop, const std::string& idle) {
  engine::SkeletonAnimation* animation = obj.GetComponent<engine::SkeletonAnimation>();
  // Without this name check, repeated calls would restart the animation before it could finish.
  if (!animation || animation->AnimationName(0) == name) return;
  animation->SetAnimation(0, name, loop);
  animation->AddAnimation(0, idle, true);
}

}  // namespace zindra
