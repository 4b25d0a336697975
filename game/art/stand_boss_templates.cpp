/*
 * Builds four boss templates from tables of looks and registers them by name. A build puts the
 * boss and a collider on the root, then adds the body with its rig and parts, the fire points with
 * their glows, and the displays. Data runs both ways: the boss is handed the skeleton, fire points
 * and heart cells, while the rig asks the boss for its health and time to the next shot through a
 * read function. Three bosses share BuildStandBoss, and Boss2 has a builder of its own.
 */
#include "game/art/stand_boss_templates.h"

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_factory.h"
#include "game/art/boss_hud_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/game_art.h"
#include "game/art/hurting_colour_badge.h"
#include "game/art/sorting_orders.h"
#include "game/art/stand_boss_pictures.h"
#include "game/art/stand_boss_rig.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/template_registry.h"
#include "game/bosses/boss2.h"
#include "game/bosses/stand_boss.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using template_parts::Child;
using template_parts::Picture;

const GameArt& Art() { return GameArt::Get(); }

// Every boss on stands shows three hearts; the level says how many hits each is worth.
constexpr int kHearts = 3;
constexpr float kHeartSpacing = 0.34f;
constexpr float kBodyReach = 0.75f;

// A moving part of the body: its picture drawn from its pivot, and its own skeleton.
struct Part {
  const char* name;
  const char* picture;
  Vec3 at;
  engine::Vec2 pivot;
  // Flips the picture and, in AddBody, the swing and the sideways thrust too, so a left and right
  // pair can share their numbers.
  bool mirrored;
  // Added to the body's sorting order; the charge glows sit at 2.
  int orderAboveBody;
  float sway;
  // These must match clip names the body plays, since the rig looks up a part's move by that name.
  std::vector<std::string> actions;
  float swing;
  Vec3 thrust;
};

// The look of one boss on stands.
struct Look {
  const char* body;
  std::vector<Part> parts;
  Color charge;
  Color shield;
  // Read only by AddShield, where the sign gives the direction. A boss with a shield needs a value
  // other than 0.
  float shieldSeconds;
};

// The hidden row of heart cells, each a bar in a frame: the bar first, as the hearts are
// counted by it.
GameObject& AddHud(GameObject& root) {
  GameObject& hud = Child(root, "HUD", {0, 1.4f, 0});
  for (int i = 0; i < kHearts; ++i) {
    GameObject& cell = Child(hud, "Heart" + std::to_string(i), {(i - 1) * kHeartSpacing, 0, 0});
    engine::Ui::MakeElement(cell.transform(), "Bar", {90, 20});
    engine::Ui::MakeElement(cell.transform(), "Frame", {96, 26});
  }
  return hud;
}

// Over the boss: its hits left as a number beside a heart per heart of its health, each
// shrinking as its hits go.
template <class Boss>
void AddHealthDisplay(GameObject& root) {
  GameObject& display = Child(root, "Health", {0, 1.12f, -0.05f});
  auto& health = display.AddComponent<HealthBoss<Boss>>();
  const engine::Vec2 heartSize{0.3f, 0.3f};
  for (int i = 0; i < kHearts; ++i) {
    // The row is moved 0.16 along to make room for the number: hearts at -0.18, 0.16 and 0.5, the
    // number at -0.57.
    GameObject& socket = Child(display, "Heart" + std::to_string(i), {(i - 1) * kHeartSpacing + 0.16f, 0, 0});
    auto& empty = Picture(socket, art::BossHeartPicture(1), SortOrder::kText - 3);
    empty.sprite = Art().Sprite(art::BossHeartPicture(1), heartSize);
    empty.color = Color::Hex(0x2a1a2a, 0.75f);
    GameObject& fill = Child(socket, "Fill", {0, 0, -0.01f});
    Picture(fill, art::BossHeartPicture(1), SortOrder::kText - 2).sprite = Art().Sprite(art::BossHeartPicture(1), heartSize);
    // The fill is handed over and not its socket, so shrinking it leaves the dark heart behind at
    // full size.
    health.hearts.push_back(&fill);
  }
  GameObject& number = Child(display, "HealthValue", {-kHeartSpacing * 1.5f - 0.06f, 0.01f, -0.02f});
  auto& value = number.AddComponent<engine::TextRenderer>();
  value.font = engine::Fonts::Bold();
  value.fontSize = 0.28f;
  value.color = Color::Hex(0xfff6e8);
  value.sortingOrder = SortOrder::kText;
  health.HealthValue = &value;
}

// A glow at a fire point that swells before a timed shot.
engine::SpriteRenderer& AddCharge(GameObject& point, Color colour) {
  GameObject& glow = Child(point, "Charge", {0, 0, -0.02f});
  auto& light = Picture(glow, art::kGlowParticle, SortOrder::kBoss + 2, engine::BlendMode::Additive);
  light.sprite = Art().Sprite(art::kGlowParticle, {0.9f, 0.9f});
  // Alpha starts at 0, so the glow is unseen until the rig writes its strength there; the hue
  // stays as set here.
  light.color = Color{colour.r, colour.g, colour.b, 0};
  return light;
}

// Returns the rig with read and charges still empty; the caller fills them, the charges once the
// fire points exist.
StandBossRig& AddBody(GameObject& root, const Look& look) {
  GameObject& body = Child(root, "Body");
  Picture(body, look.body, SortOrder::kBoss);
  auto& skeleton = body.AddComponent<engine::SkeletonAnimation>();
  AddStandBossClips(skeleton);
  auto& rig = body.AddComponent<StandBossRig>();
  rig.body = &skeleton;
  for (const Part& part : look.parts) {
    GameObject& piece = Child(body, part.name, part.at);
    auto& picture = Picture(piece, part.picture, SortOrder::kBoss + part.orderAboveBody);
    picture.sprite.pivot = part.pivot;
    picture.flipX = part.mirrored;
    auto& moves = piece.AddComponent<engine::SkeletonAnimation>();
    // For a mirrored part a swing of 34 becomes -34 and a thrust of 0.1 across becomes -0.1, while
    // the thrust along y is kept. The sway is passed unchanged.
    AddPartClips(moves, part.sway, part.actions, part.mirrored ? -part.swing : part.swing,
                 part.mirrored ? Vec3{-part.thrust.x, part.thrust.y, 0} : part.thrust);
    rig.parts.push_back(&moves);
  }
  return rig;
}

GameObject& AddShield(GameObject& root, const Look& look) {
  // A child of the root and not of the body, so the body's tilts and recoils do not carry it
  // along.
  GameObject& shield = Child(root, "Protect", {0, 0, -0.04f});
  auto& picture = Picture(shield, art::kStandShieldPicture, SortOrder::kBoss + 3, engine::BlendMode::Additive);
  picture.color = look.shield;
  AddShieldSpin(shield.AddComponent<engine::SkeletonAnimation>(), look.shieldSeconds);
  // Raised only by the boss: a level without the rhythm never shows it.
  shield.SetActive(false);
  return shield;
}

// Boss must offer skeleton, fireTr1, fireTr2, Protect, HUD, GetHealth and SecondsToTimedShot. The
// fire points come before the charges, which are their children.
template <class Boss>
void BuildStandBoss(GameObject& root, const Look& look, Vec3 fire1, Vec3 fire2) {
  Boss& boss = root.AddComponent<Boss>();
  root.AddComponent<engine::CircleCollider>(kBodyReach);
  StandBossRig& rig = AddBody(root, look);
  boss.skeleton = rig.body;
  boss.fireTr1 = &Child(root, "FireTr1", fire1);
  boss.fireTr2 = &Child(root, "FireTr2", fire2);
  rig.charges = {&AddCharge(*boss.fireTr1, look.charge), &AddCharge(*boss.fireTr2, look.charge)};
  // The reader keeps a Ref and tests it at each call, so a boss that is gone yields an empty
  // reading.
  const engine::Ref<Boss> self = &boss;
  rig.read = [self] {
    return self ? StandBossRig::Reading{self->GetHealth(), self->SecondsToTimedShot()} : StandBossRig::Reading{};
  };
  boss.Protect = &AddShield(root, look);
  boss.HUD = &AddHud(root);
  AddHealthDisplay<Boss>(root);
}

void BuildBoss2(GameObject& root) {
  Boss2& boss = root.AddComponent<Boss2>();
  root.AddComponent<engine::CircleCollider>(kBodyReach);
  const Look look{art::kSeedCartPicture,
                  {{"Arm", art::kSeedArmPicture, {0.42f, 0.08f, 0.01f}, {0.5f, 0.08f}, false, -1, 3, {"attack"}, -48,
                    Vec3{0, 0.05f, 0}}},
                  Color::Hex(0xb6ff6a), Color::White(), 0};
  StandBossRig& rig = AddBody(root, look);
  boss.skeleton = rig.body;
  // Close to the tip of the arm: that is 0.62 * 1.6, about 0.99 tall, and is placed at 0.08 by a
  // pivot 0.08 up its length, so it ends near 0.99.
  boss.fireTr = &Child(root, "FireTr", {0.42f, 0.98f, -0.01f});
  rig.charges = {&AddCharge(*boss.fireTr, look.charge)};
  const engine::Ref<Boss2> self = &boss;
  rig.read = [self] { return self ? StandBossRig::Reading{self->GetHealth(), self->SecondsToShot()} : StandBossRig::Reading{}; };
  boss.HUD = &AddHud(root);
  AddHealthDisplay<Boss2>(root);
  AddHurtingColourBadge(Child(root, "HurtBy", {0, -1.02f, -0.05f}));
}

}  // namespace

void RegisterStandBossTemplates() {
  RegisterGameTemplate(names::kBoss2, BuildBoss2);
  // The ember kiln puffs fire bolts from its two chimneys.
  const Look kiln{art::kEmberKilnPicture,
                  {{"ChimneyLeft", art::kKilnChimneyPicture, {-0.46f, 0.5f, 0.01f}, {0.5f, 0.1f}, false, -1, 2, {"ban"},
                    8, Vec3{0, 0.12f, 0}},
                   {"ChimneyRight", art::kKilnChimneyPicture, {0.46f, 0.5f, 0.01f}, {0.5f, 0.1f}, true, -1, 2, {"ban"},
                    8, Vec3{0, 0.12f, 0}}},
                  Color::Hex(0xffa03a), Color::Hex(0xffc070, 0.8f), 6};
  // The look is captured by value because the builder outlives this function's locals. Both
  // chimneys answer to "ban", so one shot swings the pair, the left by 8 degrees and the right by
  // -8.
  RegisterGameTemplate(names::kBoss4, [kiln](GameObject& root) {
    BuildStandBoss<Boss4>(root, kiln, {-0.46f, 0.98f, -0.01f}, {0.46f, 0.98f, -0.01f});
  });
  // The frost spirit throws ice with its right mitten, then its left.
  const Look frost{art::kFrostSpiritPicture,
                   {{"HandRight", art::kFrostMittenPicture, {0.74f, -0.2f, -0.01f}, {0.5f, 0.15f}, true, 1, 6,
                     {"ban tay phai"}, 34, Vec3{0.1f, -0.18f, 0}},
                    {"HandLeft", art::kFrostMittenPicture, {-0.74f, -0.2f, -0.01f}, {0.5f, 0.15f}, false, 1, 6,
                     {"ban tay trai"}, 34, Vec3{0.1f, -0.18f, 0}}},
                   Color::Hex(0x9fe8ff), Color::Hex(0xbfefff, 0.85f), -7};
  // Fire point 1 lies beside the right mitten at 0.74 and point 2 beside the left. Each mitten
  // knows only its own hand's clip, so the names keep the throws apart.
  RegisterGameTemplate(names::kBoss6, [frost](GameObject& root) {
    BuildStandBoss<Boss6>(root, frost, {0.8f, -0.02f, -0.02f}, {-0.8f, -0.02f, -0.02f});
  });
  // The storm bell swings its clapper and throws blue bolts from either side of its lip.
  const Look bell{art::kStormBellPicture,
                  {{"Clapper", art::kBellClapperPicture, {0, -0.22f, 0.01f}, {0.5f, 0.92f}, false, -1, 8, {"ban"}, 28,
                    Vec3{}}},
                  Color::Hex(0x7ac8ff), Color::Hex(0x9ad8ff, 0.85f), 5};
  // The clapper's pivot is at 0.92, near its upper end, so it swings from there, and its zero
  // thrust adds no push.
  RegisterGameTemplate(names::kBoss7, [bell](GameObject& root) {
    BuildStandBoss<Boss7>(root, bell, {-0.62f, -0.56f, -0.01f}, {0.62f, -0.56f, -0.01f});
  });
}

}  // namespace zindra
