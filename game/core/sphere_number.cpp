#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/time/time.h"
#include "game/core/sphere.h"

// The number ball shows its number for a while when hit ("open"), then closes again
// ("close"); a second hit while the number shows destroys it (see the contact rules).

namespace zindra {

namespace {
constexpr float kShowTime = 4.0f;
}

void Sphere::Open() {
  So = true;
  PlaySkeleton("open", false);
}

void Sphere::PlaySkeleton(const char* name, bool loop) {
  auto* skeleton = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
  if (skeleton && skeleton->AnimationName(0) != name) skeleton->SetAnimation(0, name, loop);
}

// Each physics step. One opening and one closing run at a time: asking to open again
// while the number shows changes nothing, and a hit while it closes opens it once the
// closing is over.
void Sphere::UpdateNumberDisplay() {
  const float now = engine::Time::time;
  if (So && !CloseSo) {
    Isso = true;
    PlaySkeleton("open", false);
    if (openEndsAt_ < 0) openEndsAt_ = now + kShowTime;
  }
  if (openEndsAt_ >= 0 && now >= openEndsAt_) {
    openEndsAt_ = -1;
    CloseSo = true;
    So = false;
  }
  if (CloseSo) {
    PlaySkeleton("close", false);
    Isso = false;
    if (closeEndsAt_ < 0) {
      closeEndsAt_ = now + kShowTime;
    } else if (now >= closeEndsAt_) {
      closeEndsAt_ = -1;
      CloseSo = false;
    }
  }
}

// Each frame: the effect shows while the ball closes and goes 4 seconds after.
void Sphere::UpdateNumberEffect() {
  engine::GameObject* effect = Effect.get();
  if (!effect) return;
  const float now = engine::Time::time;
  if (CloseSo) {
    effect->SetActive(true);
    effectHideAt_ = now + kShowTime;
  } else if (effectHideAt_ >= 0 && now >= effectHideAt_) {
    effect->SetActive(false);
    effectHideAt_ = -1;
  }
}

}  // namespace zindra
