/*
 * Registers, by name, the builders that assemble balls, items, props, backdrops and boss shots,
 * and fills a MonoUtils with references to them. CreateMonoUtils is the way in: it registers the
 * whole set if it is missing, then stores template names and ready sprites in the holder's fields.
 * A builder's body fetches its pictures and adds its components when it runs, not when it is
 * registered, so what it captures must still be valid then. The list of registered names is shared
 * by all registrations, and two running counters make successive builds differ in timing and in
 * shell digit.
 */
#include "game/art/game_templates.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/art/background_pictures.h"
#include "game/art/ball_palette.h"
#include "game/art/ball_pictures.h"
#include "game/art/ball_renderer.h"
#include "game/art/boss_pictures.h"
#include "game/art/boss_templates.h"
#include "game/art/cannon_templates.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/effect_templates.h"
#include "game/art/flipbook.h"
#include "game/art/float_away.h"
#include "game/art/game_art.h"
#include "game/art/level_prop_templates.h"
#include "game/art/moving_boss_templates.h"
#include "game/art/particle_effect.h"
#include "game/art/projectile_templates.h"
#include "game/art/prop_pictures.h"
#include "game/art/shell_renderer.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/art/template_parts.h"
#include "game/art/stand_boss_templates.h"
#include "game/art/template_registry.h"
#include "game/bosses/khien_ball.h"
#include "game/bosses/protect_boss_ring.h"
#include "game/core/pusher.h"
#include "game/core/sphere.h"
#include "game/core/trace.h"
#include "game/level/booster_follower.h"
#include "game/level/boss_banner.h"
#include "game/level/items/coin.h"
#include "game/level/items/item_gem.h"
#include "game/level/items/item_kinds.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Templates;
using template_parts::Child;
using template_parts::Picture;

// Get tries to open the art on each call. That does nothing without a renderer or once the atlas
// is open, so builders can call this freely.
const GameArt& Art() { return GameArt::Get(); }

// A static inside the function is built on first use, so a registration finds the list ready
// however early it comes.
std::vector<std::string>& RegisteredNames() {
  static std::vector<std::string> names;
  return names;
}

// Every copy differs a little in when it blinks or flickers, without touching the
// game's random numbers.
float NextOffset() {
  // 7919 leaves 919 modulo 1000, which shares no factor with 1000, so the values run 0.919, 0.838,
  // 0.757 and so on through a thousand different steps before repeating. The result stays below 1,
  // and unsigned overflow merely wraps.
  static unsigned counter = 0;
  return static_cast<float>((++counter * 7919u) % 1000u) / 1000.0f;
}

// --- Balls ----------------------------------------------------------------------------

template <class Kind = Sphere>
Kind& Ball(GameObject& root, BallType type) {
  // Gives the root what the balls have in common: tag, sphere component and collider. Kind lets
  // Pusher and Trace take the place of the plain Sphere, and the reference comes back as that kind
  // so the caller can fill in its extra fields.
  root.SetTag("Sphere");
  Kind& sphere = root.AddComponent<Kind>();
  sphere.type = type;
  // A ball that starts changing colour wears the colour booster's icon: it says what the
  // ball does.
  sphere.ballBoosterType = BallBoosterType::Color;
  root.AddComponent<engine::CircleCollider>(Sphere::RADIUS);
  return sphere;
}

// The symbol may be an empty sprite, as for the rainbow, bomb and black balls. The bomb and the
// creature pass false to go without the gloss.
BallRenderer& Look(GameObject& root, const BallLook& look, bool gloss = true) {
  auto& renderer = root.AddComponent<BallRenderer>();
  renderer.sprite = look.body;
  renderer.symbol = look.symbol;
  if (gloss) renderer.gloss = Art().Sprite(art::kGlossPicture);
  renderer.sortingOrder = SortOrder::kBall;
  return renderer;
}

// Serves both the colour ball templates and the holder's sphereMaterials, so a ball given look i
// matches one built from template i.
BallLook ColourLook(int colour) {
  return {Art().Sprite(art::BallBodyPicture(colour)), Art().Sprite(art::BallSymbolPicture(colour))};
}

// Shared by the hidden ball's template and the last entry of sphereMaterials, which keeps the two
// alike.
BallLook ConcealedLook() { return {Art().Sprite(art::kHiddenPicture), Art().Sprite(art::kQuestionPicture)}; }

void RegisterBalls() {
  for (int i = 0; i < kNormalColourCount; ++i) {
    // The index is captured by value because the loop is over when the builder runs. The cast
    // needs the first kNormalColourCount values of BallType to be the colours, in the same order
    // as their pictures.
    RegisterGameTemplate(names::Sphere(i), [i](GameObject& root) {
      Ball(root, static_cast<BallType>(i));
      Look(root, ColourLook(i));
    });
    RegisterGameTemplate(names::ColourShot(i), [i](GameObject& root) {
      // The type is Color for each of these shots, so colorIndex is what tells one colour from
      // another.
      Sphere& ball = Ball(root, BallType::Color);
      ball.colorIndex = i;
      Look(root, {Art().Sprite(art::BallBodyPicture(i)), Art().Sprite(art::SwirlPicture(i))});
    });
  }
  RegisterGameTemplate(names::kMultiColor, [](GameObject& root) {
    Ball(root, BallType::MultiColor);
    Look(root, {Art().Sprite(art::kRainbowPicture), {}});
  });
  // One recipe for both bombs. It captures nothing, so each of the two builders can keep its own
  // copy.
  auto bomb = [](GameObject& root, bool falling) {
    Sphere& ball = Ball(root, BallType::Bomb);
    if (falling) ball.status = BallStatus::Flying;
    Look(root, {Art().Sprite(art::kBombPicture), {}}, false);
    GameObject& fuse = Child(root, "Fuse", {0.05f, 0.3f, -0.01f});
    Picture(fuse, art::kFusePicture, SortOrder::kOverBall);
    // The spark hangs from the fuse, not the ball, so its offset adds to the fuse's: with no turn
    // or scaling it sits at 0.135, 0.4 from the ball's centre. Move the fuse and the spark
    // follows.
    GameObject& spark = Child(fuse, "Spark", {0.085f, 0.1f, -0.01f});
    Picture(spark, art::kFuseSparkPicture, SortOrder::kOverBall, engine::BlendMode::Additive);
    auto& flicker = spark.AddComponent<Flipbook>();
    // The two waves in Flipbook sum to between -1 and 1, so 0.35 keeps the size within 0.65 to
    // 1.35 of normal and the alpha within 0.65 to 1. With no frames set, the sprite is left alone.
    flicker.pulseAmount = 0.35f;
    flicker.pulseRate = 5;
    flicker.startOffset = NextOffset();
    AddFuseSparks(spark);
    if (falling) AddFallingTrail(root);
  };
  RegisterGameTemplate(names::kBomb, [bomb](GameObject& root) { bomb(root, false); });
  RegisterGameTemplate(names::kRainBomb, [bomb](GameObject& root) { bomb(root, true); });
  RegisterGameTemplate(names::kHidden, [](GameObject& root) {
    Ball(root, BallType::Hidden);
    Look(root, ConcealedLook());
  });
  RegisterGameTemplate(names::kBlack, [](GameObject& root) {
    Ball(root, BallType::Black);
    Look(root, {Art().Sprite(art::kBlackPicture), {}});
  });
  RegisterGameTemplate(names::kBanhSet, [](GameObject& root) {
    Ball(root, BallType::BanhSet);
    Look(root, {Art().Sprite(art::kClearingPicture), Art().Sprite(art::kBurstPicture)});
  });
  RegisterGameTemplate(names::kConvat, [](GameObject& root) {
    Ball(root, BallType::Convat);
    Look(root, {Art().Sprite(art::kCreaturePicture), {}}, false);
    auto& blink = root.AddComponent<Flipbook>();
    // The open-eyed time differs per copy, from 2.6 to just under 3.6 seconds, so the creatures
    // drift apart instead of merely starting apart.
    blink.frames = {{Art().Sprite(art::kCreaturePicture), 2.6f + NextOffset()},
                    {Art().Sprite(art::kCreatureBlinkPicture), 0.13f}};
    // The offset stays below 2 seconds, inside the first frame's 2.6 at least, so a creature
    // starts with its eyes open.
    blink.startOffset = NextOffset() * 2;
  });
  RegisterGameTemplate(names::kConso, [](GameObject& root) {
    Sphere& ball = Ball(root, BallType::Conso);
    static int lastDigit = 0;
    // Runs 1 to 9 and round again: 0 gives 1, 8 gives 9, 9 gives 1. The count is shared by all
    // shells, so two built in a row show different digits and none shows 0.
    lastDigit = lastDigit % 9 + 1;
    auto& shell = root.AddComponent<ShellRenderer>();
    shell.sprite = Art().Sprite(art::kShellInsidePicture);
    shell.digit = Art().Sprite(art::DigitPicture(lastDigit));
    shell.lid = Art().Sprite(art::kShellLidPicture);
    shell.sortingOrder = SortOrder::kBall;
    AddShellAnimations(root.AddComponent<engine::SkeletonAnimation>());
    GameObject& glow = Child(root, "Effect", {0, 0, -0.02f});
    Picture(glow, art::kShellGlowPicture, SortOrder::kOverBall, engine::BlendMode::Additive);
    auto& pulse = glow.AddComponent<Flipbook>();
    pulse.pulseAmount = 0.2f;
    pulse.pulseRate = 1.5f;
    // The glow is handed over switched off: the shell looks plain until something activates the
    // object Effect points to.
    glow.SetActive(false);
    ball.Effect = &glow;
  });
  RegisterGameTemplate(names::kPusher, [](GameObject& root) {
    Pusher& pusher = Ball<Pusher>(root, BallType::Pusher);
    Picture(root, art::kPusherPicture, SortOrder::kBall);
    // Builds one gear and returns its animator, which the pusher keeps in order to drive both
    // wheels. The pointer refers to a component on the pusher's own child, not to something the
    // pusher must free.
    auto wheel = [&](const char* name, float x) {
      GameObject& w = Child(root, name, {x, -0.08f, 0});
      Picture(w, art::kGearPicture, SortOrder::kUnderBall);
      auto& animator = w.AddComponent<engine::Animator>();
      for (auto [state, turn] : {std::pair{"Forward", -360.0f}, std::pair{"Backward", 360.0f}}) {
        engine::AnimatorState s;
        s.name = state;
        s.duration = 0.9f;
        s.loop = true;
        // A whole turn in 0.9 seconds, about 400 degrees per second. Ending on a full 360 makes
        // the last pose equal the first, so the loop shows no jump; another angle would.
        s.motion.rotation.Add(0, 0).Add(0.9f, turn);
        animator.AddState(s);
      }
      animator.SetRestState("Forward");
      // Leaving from any state lets the wheel reverse at once. The triggers are lower case while
      // the states are capitalised, so code that fires them must use the exact spelling.
      animator.AddTransition(engine::Animator::kAnyState, "Forward", "forward");
      animator.AddTransition(engine::Animator::kAnyState, "Backward", "backward");
      return &animator;
    };
    pusher.anim1 = wheel("Wheel1", -0.29f);
    pusher.anim2 = wheel("Wheel2", 0.29f);
  });
  for (int paths = 1; paths <= 2; ++paths) {
    RegisterGameTemplate(names::Trace(paths), [paths](GameObject& root) {
      // The trace is built as a ball, so it also carries the Sphere tag and a collider. The two
      // templates differ in name and speed alone.
      Trace& trace = Ball<Trace>(root, BallType::Trace);
      // Fast enough to show the whole path during the few seconds before the first wave.
      trace.speed = paths == 1 ? 6.5f : 6.0f;
      Picture(root, art::kTracePicture, SortOrder::kEffect, engine::BlendMode::Additive);
      GameObject& trail = Child(root, "Trail");
      AddTraceTrail(trail);
      trace.trail = &trail;
    });
  }
}

// Both covers start with their one-layer picture. The thicker ones come from the holder's
// iceCoverSprites and protectCoverSprites, filled in CreateMonoUtils.
void RegisterAttachments() {
  RegisterGameTemplate(names::kBallShadow, [](GameObject& root) { Picture(root, art::kShadowPicture, SortOrder::kShadow); });
  RegisterGameTemplate(names::kIceCover, [](GameObject& root) { Picture(root, art::IceCoverPicture(1), SortOrder::kCover); });
  RegisterGameTemplate(names::kProtectCover,
                      [](GameObject& root) { Picture(root, art::ProtectCoverPicture(1), SortOrder::kCover); });
}

// --- Props ----------------------------------------------------------------------------

template <class Kind>
void Behaviour(GameObject& root) {
  // Gives each item class a plain function of one signature, so the item table can hold a pointer
  // to it next to the name and icon.
  root.AddComponent<Kind>();
}

void RegisterProps() {
  for (int i = 0; i < kNormalColourCount; ++i)
    RegisterGameTemplate(names::Shield(i), [i](GameObject& root) {
      root.SetTag("Shield");
      // The cast relies on KhienBall::Type counting the colours in the same order as the shield
      // pictures; otherwise a shield would look like one colour and act as another.
      root.AddComponent<KhienBall>().type = static_cast<KhienBall::Type>(i);
      root.AddComponent<engine::CircleCollider>(0.3f);
      Picture(root, art::ShieldPicture(i), SortOrder::kProp);
    });
  struct ItemKind {
    const char* name;
    art::ItemIcon icon;
    void (*behaviour)(GameObject&);
  };
  const ItemKind items[] = {
      {names::kItemBackward, art::ItemIcon::Backward, &Behaviour<ItemBackward>},
      {names::kItemBomb, art::ItemIcon::Bomb, &Behaviour<ItemBomb>},
      {names::kItemMultiColor, art::ItemIcon::MultiColor, &Behaviour<ItemMultiColor>},
      {names::kItemPause, art::ItemIcon::Pause, &Behaviour<ItemPause>},
      {names::kItemColor, art::ItemIcon::Color, &Behaviour<ItemColor>},
      {names::kItemRainBomb, art::ItemIcon::RainBomb, &Behaviour<ItemRainBomb>},
      {names::kItemCoin, art::ItemIcon::Coin, &Behaviour<ItemCoin>}};
  // The root pops in and out by its scale, so the look that bobs sits on children. A
  // warm glow behind tells a pick-up from the balls it lies among.
  auto halo = [](GameObject& root, Color tint) {
    GameObject& glow = Child(root, "Halo", {0, 0, 0.01f});
    auto& picture = Picture(glow, art::kGlowParticle, SortOrder::kProp - 1, engine::BlendMode::Additive);
    // Picture has already set the sprite at its painted size; this replaces it with the same
    // picture at 1.1 units, which stands out around the item. The coin, gem flight and booster
    // icon below are resized in the same way.
    picture.sprite = Art().Sprite(art::kGlowParticle, {1.1f, 1.1f});
    picture.color = tint;
    auto& breathe = glow.AddComponent<Flipbook>();
    breathe.pulseAmount = 0.18f;
    breathe.pulseRate = 0.9f;
    breathe.startOffset = NextOffset();
  };
  for (const ItemKind& item : items)
    RegisterGameTemplate(item.name, [item, halo](GameObject& root) {
      root.SetTag("Item");
      root.AddComponent<engine::CircleCollider>(0.3f);
      // The behaviour sits on the root with the collider and tag. The Flipbooks stay on the
      // children because they set the local scale outright each frame, which on the root would
      // overwrite the pop in and out.
      item.behaviour(root);
      halo(root, Color::Hex(0xffe3a0, 0.8f));
      GameObject& look = Child(root, "Look");
      Picture(look, art::ItemPicture(item.icon), SortOrder::kProp);
      auto& bob = look.AddComponent<Flipbook>();
      // The bob is a change of size, not of place: between 0.94 and 1.06 of normal.
      bob.pulseAmount = 0.06f;
      bob.pulseRate = 1.2f;
      bob.startOffset = NextOffset();
    });
  // Built like the items above but without the Item tag, and kept in a holder field of its own.
  RegisterGameTemplate(names::kItemGem, [halo](GameObject& root) {
    root.AddComponent<engine::CircleCollider>(0.3f);
    root.AddComponent<ItemGem>();
    halo(root, Color::Hex(0xffb0d0, 0.8f));
    GameObject& look = Child(root, "Look");
    Picture(look, art::kStarGemPicture, SortOrder::kProp);
    auto& shine = look.AddComponent<Flipbook>();
    shine.pulseAmount = 0.1f;
    shine.pulseRate = 1.6f;
  });
  // The pictures of the flights to the ruby balance, over everything on the board.
  RegisterGameTemplate(names::kCoin, [](GameObject& root) {
    Picture(root, art::ItemPicture(art::ItemIcon::Coin), SortOrder::kText).sprite =
        Art().Sprite(art::ItemPicture(art::ItemIcon::Coin), {0.36f, 0.36f});
    root.AddComponent<Coin>();
  });
  RegisterGameTemplate(names::kGemFlight, [](GameObject& root) {
    Picture(root, art::kGemPicture, SortOrder::kText).sprite = Art().Sprite(art::kGemPicture, {0.34f, 0.34f});
    AddGemSparkle(root);
    root.AddComponent<Coin>();
  });
  // The gem of the flight, but at its painted size, in the effect order and without the Coin
  // component.
  RegisterGameTemplate(names::kBonusGem, [](GameObject& root) {
    Picture(root, art::kGemPicture, SortOrder::kEffect);
    AddGemSparkle(root);
  });
  RegisterGameTemplate(names::kBonusText, [](GameObject& root) {
    auto& text = root.AddComponent<engine::TextRenderer>();
    text.text = "+";
    text.font = engine::Fonts::Bold();
    text.fontSize = 0.42f;
    text.color = Color::Hex(0xffe08a);
    text.sortingOrder = SortOrder::kText;
    // FloatAway looks for the text on its own object, so both must sit on the root. With its
    // defaults the "+" climbs 0.84 units and is gone after 1.2 seconds.
    root.AddComponent<FloatAway>();
  });
  RegisterGameTemplate(names::kSlider, [](GameObject& root) { Picture(root, art::kSliderPicture, SortOrder::kRail); });
  RegisterGameTemplate(names::kChangeColorFX, [](GameObject& root) {
    auto& icon = Picture(root, art::ItemPicture(art::ItemIcon::Color), SortOrder::kCover + 1);
    icon.sprite = Art().Sprite(art::ItemPicture(art::ItemIcon::Color), {0.3f, 0.3f});
    auto& follower = root.AddComponent<BoosterFollower>();
    // The follower changes the picture through this pointer, to a renderer on the same object. Its
    // sprite list follows kBoosterIcons, so an index into one is an index into the other.
    follower.image = &icon;
    for (art::ItemIcon booster : art::kBoosterIcons)
      follower.sprite.push_back(Art().Sprite(art::ItemPicture(booster), {0.3f, 0.3f}));
  });
  RegisterGameTemplate(names::kLevelBoss, [](GameObject& root) {
    // One order below the title, so the words are drawn over the banner.
    Picture(root, art::kBannerPicture, SortOrder::kText - 1);
    auto& title = Child(root, "Title", {0, 0.02f, -0.01f}).AddComponent<engine::TextRenderer>();
    title.text = "BOSS LEVEL";
    title.font = engine::Fonts::Bold();
    title.fontSize = 0.5f;
    title.color = Color::Hex(0xfff1c8);
    title.sortingOrder = SortOrder::kText;
    root.AddComponent<BossBanner>();
  });
  RegisterGameTemplate(names::kProtectRing, [](GameObject& root) {
    root.SetTag("ProtectRing");
    // One circle on the root stands for the whole ring; the segments are pictures without
    // colliders.
    root.AddComponent<engine::CircleCollider>(1.2f);
    auto& ring = root.AddComponent<ProtectBossRing>();
    // The segments turn slowly around the boss, so the ring reads as a guard, not a frame.
    GameObject& turn = Child(root, "Turn");
    auto& spin = turn.AddComponent<engine::SkeletonAnimation>();
    engine::SkeletonClip round{"idle", 9.0f, {}, {}};
    // A full turn in 9 seconds, 40 degrees per second, ending where it began so the loop is
    // seamless. The clip's length and the last key's time must change together.
    round.motion.rotation.Add(0, 0).Add(9.0f, -360);
    // The clip is registered first because SetAnimation asks for it by name.
    spin.RegisterAnimation(round);
    spin.SetAnimation(0, "idle", true);
    for (int k = 0; k < ProtectBossRing::kSegments; ++k) {
      GameObject& segment = Child(turn, "Segment" + std::to_string(k));
      // Segments stand a quarter turn apart, so k = 3 sits at 270 degrees. They turn with their
      // parent and keep these angles of their own. The step of 90 closes the circle only with four
      // segments.
      segment.transform().SetLocalRotation(k * 90.0f);
      Picture(segment, art::kRingSegmentPicture, SortOrder::kBoss + 1);
      ring.rings[static_cast<size_t>(k)] = &segment;
    }
  });
  for (const std::string& name : art::BackgroundNames())
    RegisterGameTemplate(name, [name](GameObject& root) {
      root.SetTag("Quad");
      auto& renderer = root.AddComponent<engine::SpriteRenderer>();
      // Background returns an empty sprite for an unknown name, but these names come from the same
      // list the backdrops are made from, so each is found.
      renderer.sprite = GameArt::Background(name);
      renderer.sortingOrder = SortOrder::kBackground;
      renderer.isStatic = true;
    });
}

// --- Bosses and their shots -------------------------------------------------------------

void RegisterBosses() {
  struct Shot {
    const char* name;
    const char* picture;
    const char* tag;
    Color trail;
  };
  // Four of the six shots share the Boss2Fire tag, so code that goes by tag treats them alike; the
  // ice shard and the ember have their own.
  const Shot shots[] = {
      {names::kBoss2Fire, art::kFireballPicture, "Boss2Fire", Color::Hex(0xff8a2a)},
      {names::kDanLua, art::kFireBoltPicture, "Boss2Fire", Color::Hex(0xff6a1a)},
      {names::kDanLua1, art::kBlueBoltPicture, "Boss2Fire", Color::Hex(0x5aa8ff)},
      {names::kDanBoss, art::kThornSeedPicture, "Boss2Fire", Color::Hex(0xb6e06a)},
      {names::kDanIce, art::kIceShardPicture, "IceFire", Color::Hex(0xbfefff)},
      {names::kBoss3Fire, art::kEmberPicture, "Boss3Fire", Color::Hex(0xc08aff)},
  };
  // The builder copies the row, but of its texts only the pointers, so the picture names and tags
  // must be constants that outlive this function.
  for (const Shot& shot : shots)
    RegisterGameTemplate(shot.name, [shot](GameObject& root) {
      root.SetTag(shot.tag);
      root.AddComponent<engine::CircleCollider>(0.16f);
      // Wrapping in std::string compares the text; two plain char pointers would compare
      // addresses. The seed and the shard are drawn as solid things, while the other four add
      // their light to what lies behind.
      bool glows = std::string(shot.picture) != art::kThornSeedPicture && std::string(shot.picture) != art::kIceShardPicture;
      Picture(root, shot.picture, SortOrder::kProjectile, glows ? engine::BlendMode::Additive : engine::BlendMode::Alpha);
      AddShotTrail(Child(root, "Trail"), shot.trail);
    });
}

}  // namespace

void RegisterGameTemplate(const std::string& name, engine::Templates::Builder builder) {
  std::vector<std::string>& names = RegisteredNames();
  // Registering a name again leaves it in the list once, but the new builder is still passed on to
  // the engine.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  Templates::Register(name, std::move(builder));
}

// This is the live list, not a copy: a later registration can grow it, so don't register templates
// while looping over it.
const std::vector<std::string>& GameTemplateNames() { return RegisteredNames(); }

// The order here sets the order of GameTemplateNames. Calling it again would pass every builder on
// again, which is why CreateMonoUtils checks first.
void RegisterGameTemplates() {
  RegisterBalls();
  RegisterAttachments();
  RegisterProps();
  RegisterBosses();
  RegisterBossTemplates();
  RegisterStandBossTemplates();
  RegisterMovingBossTemplates();
  RegisterEffectTemplates();
  RegisterProjectileTemplates();
  RegisterCannonTemplates();
  RegisterLevelPropTemplates();
}

// The object is created in the scene and the caller gets only a reference, so the holder must not
// be used once the scene has let it go.
MonoUtils& CreateMonoUtils(engine::Scene& scene) {
  // The first colour ball stands for the whole set, so a second scene skips the registration. Code
  // that registers that one name by itself beforehand would keep all the others from being
  // registered.
  if (!Templates::Has(names::Sphere(0))) RegisterGameTemplates();
  GameObject& object = scene.CreateObject("MonoUtils");
  MonoUtils& holder = object.AddComponent<MonoUtils>();
  // Wraps a name and nothing more; no object is built while the holder is filled.
  auto t = [](const std::string& name) { return engine::Template{name}; };
  // Once the atlas is open, each Sprite call below also moves that picture ahead in the painting
  // queue.
  const GameArt& art = Art();

  for (int i = 0; i < kNormalColourCount; ++i) {
    // The six lists grow together in this loop, so index i means the same colour in each of them.
    holder.shieldPrefab.push_back(t(names::Shield(i)));
    holder.sphereExplosionColors.push_back(t(names::ColourExplosion(i)));
    holder.BrokenShield.push_back(art.Sprite(art::BrokenShieldPicture(i)));
    holder.spheres.push_back(t(names::Sphere(i)));
    holder.sphereMaterials.push_back(ColourLook(i));
    holder.sphereColors.push_back(t(names::ColourShot(i)));
  }
  // Must come after the loop: the concealed look then sits at index kNormalColourCount, just past
  // the colours, without shifting any of them.
  holder.sphereMaterials.push_back(ConcealedLook());
  holder.effectShield = t(names::kEffectShield);
  holder.pusher = t(names::kPusher);
  holder.multiColor = t(names::kMultiColor);
  holder.bomb = t(names::kBomb);
  holder.hidden = t(names::kHidden);
  holder.black = t(names::kBlack);
  holder.convat = t(names::kConvat);
  holder.ConSo = t(names::kConso);
  holder.BanhSet = t(names::kBanhSet);
  holder.sphereExplosion = t(names::kSphereExplosion);
  holder.bombExplosion = t(names::kBombExplosion);
  holder.hiddenExplosion = t(names::kHiddenExplosion);
  holder.colorExplosion = t(names::kColorExplosion);
  holder.longSameExplosion = t(names::kLongSameExplosion);
  holder.rainBomb = t(names::kRainBomb);
  // The index is the number of paths less one.
  holder.trace = {t(names::Trace(1)), t(names::Trace(2))};
  holder.smokeHolePrefab = t(names::kSmokeHole);
  holder.ballShadow = t(names::kBallShadow);
  holder.iceCover = t(names::kIceCover);
  holder.protectCover = t(names::kProtectCover);
  for (int layers = 1; layers <= art::kMaxCoverLayers; ++layers) {
    // Layers count from 1 but the lists from 0, so the picture for two layers is at index 1.
    holder.iceCoverSprites.push_back(art.Sprite(art::IceCoverPicture(layers)));
    holder.protectCoverSprites.push_back(art.Sprite(art::ProtectCoverPicture(layers)));
  }
  for (int left = 0; left < art::kMaxCoverLayers; ++left) {
    // These lists count from 0 layers, so here the index is the number itself: BreakIce(2) is at
    // index 2, while the two-layer cover picture is at index 1.
    holder.breakIceFx.push_back(t(names::BreakIce(left)));
    holder.breakProtectFx.push_back(t(names::BreakProtect(left)));
  }
  holder.bonusText = t(names::kBonusText);
  holder.slider = t(names::kSlider);
  holder.changeColorFX = t(names::kChangeColorFX);
  holder.boss1 = t(names::kBoss1);
  holder.bossplus = t(names::kBossPlus);
  holder.boss2 = t(names::kBoss2);
  holder.boss3 = t(names::kBoss3);
  holder.boss4 = t(names::kBoss4);
  holder.boss6 = t(names::kBoss6);
  holder.boss7 = t(names::kBoss7);
  holder.boss10 = t(names::kBoss10);
  holder.boss2Fire = t(names::kBoss2Fire);
  holder.DanLua = t(names::kDanLua);
  holder.DanLua1 = t(names::kDanLua1);
  holder.danBoss = t(names::kDanBoss);
  holder.danIce = t(names::kDanIce);
  holder.boss3Fire = t(names::kBoss3Fire);
  holder.levelboss = t(names::kLevelBoss);
  holder.BonusGem = t(names::kBonusGem);
  holder.boss2FireHit = t(names::kBoss2FireHit);
  holder.boss2MissileHit = t(names::kBoss2MissileHit);
  holder.boss3FireHit = t(names::kBoss3FireHit);
  holder.HieuUngBoss = t(names::kHieuUngBoss);
  holder.TrungCannon = t(names::kTrungCannon);
  holder.IceCoverFire = t(names::kIceCoverFire);
  holder.effectshoot = t(names::kEffectShoot);
  holder.CongBang = t(names::kCongBang);
  // The six kinds the drop rule picks by index; the rarest weight (index 5) is the rain.
  holder.items = {t(names::kItemBackward), t(names::kItemBomb), t(names::kItemMultiColor),
                  t(names::kItemPause),    t(names::kItemColor), t(names::kItemRainBomb)};
  holder.ProtectRing = t(names::kProtectRing);
  holder.flowerBooster = t(names::kFlowerBooster);
  holder.flowerShotFalling = t(names::kFlowerShotFalling);
  holder.flowerShotHoming = t(names::kFlowerShotHoming);
  holder.twoPointSpot = t(names::kTwoPointSpot);
  holder.timedObstacle = t(names::kTimedObstacle);
  holder.holeMouth = t(names::kHoleMouth);
  holder.pearlShell = t(names::kPearlShell);
  // Kept out of the items list, so an index picked by the drop rule cannot land on it.
  holder.ItemGem = t(names::kItemGem);

  // Where flights of coins and score end: the balance in the top right, the score in the
  // top left of the portrait screen.
  GameObject& coin = Child(object, "CoinTarget", {2.9f, 5.9f, 0});
  GameObject& score = Child(object, "ScoreTarget", {-2.4f, 5.9f, 0});
  // Both targets are children of the holder's object. Their positions are local, so they match the
  // places on screen only while that object stays unmoved and unscaled.
  holder.coinMoveTarget = &coin;
  holder.scoreMoveTarget = &score;
  return holder;
}

}  // namespace zindra
