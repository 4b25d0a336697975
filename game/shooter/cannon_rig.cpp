/*
 * Assembles a working cannon on an existing object: colliders and components on the root, named
 * children below it, and finally the shooter, wired to the parts it uses. The touch area, slot
 * anchors and body animation are made first because the shooter keeps references to them.
 * Positions are local to the root, so the whole rig moves and turns with it.
 */
#include "game/shooter/cannon_rig.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/canon.h"
#include "game/shooter/cannon_main.h"
#include "game/shooter/ui_event.h"

namespace zindra {

namespace {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vec3 local = {}) {
  engine::GameObject& child = parent.scene().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(local);
  return child;
}

// A short kick back along the barrel, then a slow breath.
void AddBodyAnimations(engine::SkeletonAnimation& animation) {
  engine::SkeletonClip ban;
  ban.name = "ban";
  ban.duration = 0.25f;
  // Starts and ends at zero offset and scale 1, where idle also begins, so going from one to the
  // other does not jump.
  ban.motion.offset.Add(0, {0, 0, 0}).Add(0.06f, {0, -0.12f, 0}).Add(0.25f, {0, 0, 0});
  ban.motion.scale.Add(0, 1).Add(0.06f, 1.06f).Add(0.25f, 1);
  animation.RegisterAnimation(ban);
  engine::SkeletonClip idle;
  idle.name = "idle";
  idle.duration = 2.4f;
  idle.motion.scale.Add(0, 1).Add(1.2f, 1.025f).Add(2.4f, 1);
  animation.RegisterAnimation(idle);
}

}  // namespace

BallShooter& BuildCannon(engine::GameObject& root) {
  using namespace cannon_rig;
  root.SetName("Cannon");
  root.SetTag("Cannon");
  root.AddComponent<Canon>().canon = &root;
  root.AddComponent<engine::CircleCollider>(kHitRadius);
  root.AddComponent<CannonMain>();

  // BallShooter looks up this child and CannonBG by name to hide them, so the names must match
  // there.
  Child(root, "CannonShadow", {0.06f, -0.08f, 0.05f});
  Child(root, "CannonBG", {0, 0, 0.04f});
  engine::GameObject& body = Child(root, "Body", {0, 0, 0.02f});
  auto& animation = body.AddComponent<engine::SkeletonAnimation>();
  AddBodyAnimations(animation);
  animation.SetAnimation(0, "idle", true);

  engine::GameObject& touch = Child(root, "TouchArea", {0, 0, -0.5f});
  touch.AddComponent<engine::CircleCollider>(kTouchRadius);
  UIEvent& area = touch.AddComponent<UIEvent>();

  engine::GameObject& loaded = Child(root, "Slot0", {0, kMuzzleY, 0});
  engine::GameObject& next = Child(root, "Slot1", {kNextX, kNextY, 0});
  // BallShooter copies the anchor's scale to the ball it places, which makes the next ball 0.7 of
  // the loaded one's size.
  next.transform().SetLocalScale(kNextScale);
  engine::GameObject& cup = Child(root, "NextCup", {kNextX, kNextY, 0.01f});

  // Has to be a direct child of the root, because the shooter treats its parent as the cannon to
  // move and turn.
  BallShooter& shooter = Child(root, "Shooter").AddComponent<BallShooter>();
  // These references must be set before the shooter's Start, which subscribes to the touch area
  // and places the first balls at the anchors.
  shooter.uiEvent = &area;
  shooter.slots[0].transform = &loaded;
  shooter.slots[1].transform = &next;
  shooter.nextCup = &cup;
  shooter.skeletonAnimation = &animation;
  return shooter;
}

}  // namespace zindra
