/*
 * Assembles the level props as game objects. A builder receives a bare root, adds the behaviour
 * component, pictures, colliders and animation clips, then hands the behaviour pointers to the
 * parts it works with. Clips and looks are tied together by name, so the spelling in
 * RegisterAnimation, SetAnimation and LookByAnimation has to agree. RegisterLevelPropTemplates
 * pairs each template name with its builder.
 */
#include "game/art/level_prop_templates.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/art/animation_look.h"
#include "game/art/effect_pictures.h"
#include "game/art/flipbook.h"
#include "game/art/game_art.h"
#include "game/art/level_prop_pictures.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/template_registry.h"
#include "game/bosses/conso.h"
#include "game/bosses/flower_shots.h"
#include "game/bosses/hoa_booter.h"
#include "game/bosses/mieng_hole.h"
#include "game/bosses/tat_hien_vat_chan.h"
#include "game/shooter/ctr_green.h"
#include "game/shooter/haidiem.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::KeyEase;
using engine::SkeletonClip;
using engine::Vec3;
using template_parts::Child;
using template_parts::Picture;

const GameArt& Art() { return GameArt::Get(); }

// A soft light behind a prop drawn in sorting order `order`, breathing slowly.
void Halo(GameObject& root, Color tint, float size, float rate, int order = SortOrder::kProp) {
  // Both the depth offset and the sorting order one below `order` put the light behind the prop.
  GameObject& glow = Child(root, "Halo", {0, 0, 0.01f});
  auto& picture = Picture(glow, art::kGlowParticle, order - 1, engine::BlendMode::Additive);
  picture.sprite = Art().Sprite(art::kGlowParticle, {size, size});
  picture.color = tint;
  auto& breathe = glow.AddComponent<Flipbook>();
  breathe.pulseAmount = 0.15f;
  breathe.pulseRate = rate;
}

// A gentle rise and fall of size, looping.
SkeletonClip Breathe(const char* name, float seconds, float amount) {
  SkeletonClip clip{name, seconds, {}, {}};
  // The clip ends at the scale it began with, so it loops without a jump. Breathe("idle", 2.6,
  // 0.015) goes from 1 to 1.015 at 1.3 seconds and back to 1 at 2.6.
  clip.motion.scale.Add(0, 1).Add(seconds / 2, 1 + amount, KeyEase::InOutSine).Add(seconds, 1, KeyEase::InOutSine);
  return clip;
}

SkeletonClip Spin(const char* name, float seconds, float degrees) {
  SkeletonClip clip{name, seconds, {}, {}};
  // The callers pass 360 or -360: a full turn ends in the pose it started from, which hides the
  // seam of the loop.
  clip.motion.rotation.Add(0, 0).Add(seconds, degrees);
  return clip;
}

// Pairs animation names with pictures, plus a rest picture. Call it after Picture on the same
// object, because the renderer is looked up there and not created.
AnimationLook& LookByAnimation(GameObject& object, engine::SkeletonAnimation& skeleton, const char* rest,
                               std::vector<std::pair<std::string, const char*>> looks) {
  auto& look = object.AddComponent<AnimationLook>();
  look.skeleton = &skeleton;
  look.renderer = object.GetComponent<engine::SpriteRenderer>();
  look.rest = Art().Sprite(rest);
  for (auto& [name, picture] : looks) look.looks.emplace_back(name, Art().Sprite(picture));
  return look;
}

void BuildFlower(GameObject& root) {
  HoaBooter& flower = root.AddComponent<HoaBooter>();
  Halo(root, Color::Hex(0xffc0e8, 0.3f), 1.8f, 0.5f);
  // The animated picture is a child of its own, so its sway and puff leave the root, the halo and
  // the "Danposi" point where they are.
  GameObject& look = Child(root, "Look");
  Picture(look, art::kFlowerPicture, SortOrder::kProp);
  auto& skeleton = look.AddComponent<engine::SkeletonAnimation>();
  SkeletonClip idle{"idle", 3.2f, {}, {}};
  // The sway passes through 0 at 1.6 seconds, just as the scale peaks, and both return to their
  // first values at 3.2.
  idle.motion.rotation.Add(0, 0).Add(0.8f, 3, KeyEase::InOutSine).Add(2.4f, -3, KeyEase::InOutSine).Add(3.2f, 0, KeyEase::InOutSine);
  idle.motion.scale.Add(0, 1).Add(1.6f, 1.03f, KeyEase::InOutSine).Add(3.2f, 1, KeyEase::InOutSine);
  skeleton.RegisterAnimation(idle);
  // It draws in, then puffs the shot out as it leaves.
  SkeletonClip shoot{"ban", 0.8f, {}, {}};
  // The keys hang on HoaBooter::kShotDelay, so the flower is smallest, 0.86, at that moment and
  // swells to 1.14 within 0.08 seconds. The delay plus 0.08 has to stay below 0.8, or the keys
  // would no longer be in order.
  shoot.motion.scale.Add(0, 1).Add(HoaBooter::kShotDelay, 0.86f, KeyEase::OutSine).Add(HoaBooter::kShotDelay + 0.08f, 1.14f)
      .Add(0.8f, 1, KeyEase::InOutSine);
  shoot.motion.offset.Add(0, Vec3{}).Add(HoaBooter::kShotDelay, Vec3{0, -0.05f, 0}, KeyEase::OutSine)
      .Add(HoaBooter::kShotDelay + 0.08f, Vec3{0, 0.06f, 0}).Add(0.8f, Vec3{}, KeyEase::InOutSine);
  skeleton.RegisterAnimation(shoot);
  skeleton.SetAnimation(0, "idle", true);
  flower.skeletonAnimation = &skeleton;
  Child(root, "Danposi", {0, 0.12f, -0.05f});
}

// The shots: a picture that turns, a glow shown once armed, a "Key" collider.
FlowerShot& BuildShot(GameObject& root, FlowerShot& shot, const char* picture, float turnDegrees) {
  // Shared by both kinds of shot. The caller adds its own component first and passes it in as a
  // FlowerShot, whose armedLook is set here.
  root.SetTag("Key");
  root.AddComponent<engine::CircleCollider>(0.24f);
  GameObject& armed = Child(root, "Armed", {0, 0, 0.01f});
  auto& glow = Picture(armed, art::kGlowParticle, SortOrder::kProp, engine::BlendMode::Additive);
  glow.sprite = Art().Sprite(art::kGlowParticle, {1.0f, 1.0f});
  glow.color = Color::Hex(0xffe27a, 0.9f);
  auto& pulse = armed.AddComponent<Flipbook>();
  pulse.pulseAmount = 0.25f;
  pulse.pulseRate = 2.2f;
  // The glow starts switched off, and the shot keeps a pointer to it.
  armed.SetActive(false);
  shot.armedLook = &armed;
  GameObject& look = Child(root, "Look");
  Picture(look, picture, SortOrder::kProp + 1);
  auto& turn = look.AddComponent<engine::SkeletonAnimation>();
  turn.RegisterAnimation(Spin("idle", 2.4f, turnDegrees));
  turn.SetAnimation(0, "idle", true);
  return shot;
}

void BuildFallingShot(GameObject& root) {
  auto& shot = root.AddComponent<Flowerboster>();
  BuildShot(root, shot, art::kPollenShotPicture, 360);
  // A point 0.2 below the centre, which the homing shot does without.
  shot.vitridung = &Child(root, "Probe", {0, -0.2f, 0});
}

void BuildHomingShot(GameObject& root) {
  auto& shot = root.AddComponent<Flowerdan>();
  // The negative angle turns this shot the opposite way to the falling one.
  BuildShot(root, shot, art::kPetalShotPicture, -360);
}

void BuildSpot(GameObject& root) {
  root.AddComponent<haidiem>();
  root.AddComponent<engine::CircleCollider>(0.46f);
  // The same order as the picture is passed in, which places the halo at kRail, directly beneath
  // the stone. The default would lift it to kProp - 1.
  Halo(root, Color::Hex(0x6ff0d6, 0.35f), 1.3f, 0.8f, SortOrder::kRail + 1);
  Picture(root, art::kSpotPicture, SortOrder::kRail + 1);
}

void BuildTimedObstacle(GameObject& root) {
  TatHienVatChan& blinker = root.AddComponent<TatHienVatChan>();
  // The socket hangs on the root and not on the stone, so it neither moves with the stone's clips
  // nor vanishes when the stone is switched off.
  Picture(Child(root, "Socket", {0, -0.46f, 0.02f}), art::kStoneSocketPicture, SortOrder::kRail + 1);
  GameObject& stone = Child(root, "VatChan");
  stone.SetTag("VatChan");
  stone.AddComponent<engine::BoxCollider>(engine::Vec2{0.7f, 1.2f});
  Picture(stone, art::kStandingStonePicture, SortOrder::kProp);
  auto& skeleton = stone.AddComponent<engine::SkeletonAnimation>();
  // It thrusts up out of the ground, overshoots a little and settles.
  SkeletonClip rise{"rise", 0.35f, {}, {}};
  rise.motion.scale.Add(0, 0.2f).Add(0.22f, 1.08f, KeyEase::OutSine).Add(0.35f, 1, KeyEase::InOutSine);
  rise.motion.offset.Add(0, Vec3{0, -0.3f, 0}).Add(0.22f, Vec3{0, 0.04f, 0}, KeyEase::OutSine)
      .Add(0.35f, Vec3{}, KeyEase::InOutSine);
  skeleton.RegisterAnimation(rise);
  // Both clips are only registered. Unlike the other animated props here, this one starts none
  // while it is being built.
  skeleton.RegisterAnimation(Breathe("idle", 2.6f, 0.015f));
  blinker.VatChan = &stone;
}

void BuildHoleMouth(GameObject& root) {
  root.AddComponent<MiengHole>();
  // Carved into the ground around the hole: the balls roll over its lip into the mouth.
  Picture(root, art::kMouthClosedPicture, SortOrder::kRail);
  auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
  // This clip is "Idle" with a capital, where the other props use "idle"; SetAnimation below
  // relies on that spelling.
  skeleton.RegisterAnimation(Breathe("Idle", 3.0f, 0.025f));
  // Gaping and gulping while a ball is near.
  SkeletonClip open{"Open", 0.9f, {}, {}};
  // The gulp starts and ends at 1.04, so repeated cycles join smoothly.
  open.motion.scale.Add(0, 1.04f).Add(0.45f, 1.12f, KeyEase::InOutSine).Add(0.9f, 1.04f, KeyEase::InOutSine);
  skeleton.RegisterAnimation(open);
  skeleton.SetAnimation(0, "Idle", true);
  LookByAnimation(root, skeleton, art::kMouthClosedPicture, {{"Open", art::kMouthOpenPicture}});
}

void BuildCat(GameObject& root) {
  root.AddComponent<Ctr_Green>();
  Picture(root, art::kCatPicture, SortOrder::kProp - 1);
  auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
  SkeletonClip idle = Breathe("idle", 2.8f, 0.03f);
  // The tilt is added to the breathing clip over the same 2.8 seconds, so the two stay in step on
  // every loop.
  idle.motion.rotation.Add(0, 0).Add(1.4f, 2, KeyEase::InOutSine).Add(2.8f, 0, KeyEase::InOutSine);
  skeleton.RegisterAnimation(idle);
  // Shaken and dizzy while the cannon is stunned. The shooter starts it on the first hit
  // of a stun and plays "idle" when the stun is over, however many hits restarted it, so
  // one cycle outlasts any stun: the idle queued after it never comes first.
  constexpr float kHurtCycle = 30, kWobble = 0.5f;
  SkeletonClip hurt{"Hurt", kHurtCycle, {}, {}};
  hurt.motion.pose = [](float time) {
    // One wobble of 0.5 seconds is a full turn of the phase. At 0.125 seconds the cat leans 9
    // degrees and its scale is 0.94, against 0.98 when upright. The 30 seconds hold exactly 60
    // wobbles, so the cycle also ends upright.
    const float phase = time / kWobble * 2 * engine::Mathf::PI;
    engine::Pose pose;
    pose.rotation = 9 * std::sin(phase);
    pose.scale = 0.96f + 0.02f * std::cos(2 * phase);
    return pose;
  };
  skeleton.RegisterAnimation(hurt);
  skeleton.SetAnimation(0, "idle", true);
  LookByAnimation(root, skeleton, art::kCatPicture, {{"Hurt", art::kCatHurtPicture}});
}

void BuildPearlShell(GameObject& root) {
  Conso& shell = root.AddComponent<Conso>();
  Halo(root, Color::Hex(0xfff0fa, 0.22f), 1.3f, 0.6f);
  Picture(root, art::kShellClosedPicture, SortOrder::kProp);
  auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
  skeleton.RegisterAnimation(Breathe("idle", 3.4f, 0.02f));
  SkeletonClip open{"open", 0.4f, {}, {}};
  // Opening swells to 1.08 and closing shrinks to 0.94, but both finish at 1, the scale where
  // "idle" begins.
  open.motion.scale.Add(0, 1).Add(0.18f, 1.08f, KeyEase::OutSine).Add(0.4f, 1, KeyEase::InOutSine);
  skeleton.RegisterAnimation(open);
  SkeletonClip close{"close", 0.3f, {}, {}};
  close.motion.scale.Add(0, 1).Add(0.12f, 0.94f, KeyEase::OutSine).Add(0.3f, 1, KeyEase::InOutSine);
  skeleton.RegisterAnimation(close);
  skeleton.SetAnimation(0, "idle", true);
  // Only "open" has a picture of its own; "idle" and "close" are not listed, and the closed shell
  // is the rest picture.
  LookByAnimation(root, skeleton, art::kShellClosedPicture, {{"open", art::kShellOpenPicture}});
  GameObject& pearl = Child(root, "Pearl", {0, -0.08f, -0.02f});
  Picture(pearl, art::kPearlPicture, SortOrder::kProp + 1);
  // The pearl lies in front of the shell by depth and sorting order but starts switched off; the
  // shell component gets the pointer to it below.
  pearl.SetActive(false);
  shell.Ani = &skeleton;
  shell.Peral = &pearl;
}

}  // namespace

// BuildShot is not registered: it is only the common part of the two shot builders.
void RegisterLevelPropTemplates() {
  RegisterGameTemplate(names::kFlowerBooster, BuildFlower);
  RegisterGameTemplate(names::kFlowerShotFalling, BuildFallingShot);
  RegisterGameTemplate(names::kFlowerShotHoming, BuildHomingShot);
  RegisterGameTemplate(names::kTwoPointSpot, BuildSpot);
  RegisterGameTemplate(names::kTimedObstacle, BuildTimedObstacle);
  RegisterGameTemplate(names::kHoleMouth, BuildHoleMouth);
  RegisterGameTemplate(names::kGreenCat, BuildCat);
  RegisterGameTemplate(names::kPearlShell, BuildPearlShell);
}

}  // namespace zindra
