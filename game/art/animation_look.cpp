/*
 * Matches the skeleton's current animation name against a list to choose the renderer's sprite.
 */
#include "game/art/animation_look.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"

namespace zindra {

void AnimationLook::LateUpdate() {
  const engine::SkeletonAnimation* s = skeleton.get();
  engine::SpriteRenderer* r = renderer.get();
  if (!s || !r) return;
  const std::string& playing = s->AnimationName(0);
  engine::Sprite look = rest;
  // No early exit: if a name is listed twice, the later entry wins.
  for (const auto& [name, sprite] : looks)
    if (name == playing) look = sprite;
  r->sprite = look;
}

}  // namespace zindra
