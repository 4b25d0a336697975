/*
 * Animates a small self-playing board: balls roll along a fixed curve while a cannon aims, fires
 * and flashes, with no player input behind it. Awake builds the pictures once, and Update then
 * moves, hides or recolours them after fitting the whole to its parent. Track points, ball
 * positions, the cannon and the painted groove share one coordinate space, the pixels of kBox
 * measured from its corner. The chain and the shot share only the path and time_, so a landing
 * ball removes nothing from the chain.
 */
#include "game/services/house_ad_showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"
#include "game/art/ball_pictures.h"
#include "game/art/cannon_pictures.h"
#include "game/art/game_art.h"
#include "game/art/path_track.h"
#include "game/shooter/cannon_rig.h"

namespace zindra {

namespace {

using engine::Vec2;

// Board units to card pixels: the card's balls are a little larger than the board's.
constexpr float kScale = HouseAdShowcase::kBall / art::kBallDiameter;
constexpr float kStampSpacing = 10;
// All balls are made up front; MoveChain switches off those the track has no room for and shows no
// more than this many.
constexpr int kMaxBalls = 96;
// The showcase keeps its shape and is scaled to fit whatever room the card gives it.
constexpr Vec2 kBox{720, 620};
// A room of 360 by 620 asks for 0.5 and gets 0.6, so in a very small room the showcase sticks out
// rather than shrinking further.
constexpr float kMinFit = 0.6f, kMaxFit = 1.7f;
// The chain fills the track up to the hole and leaves this much of its loop empty, so a gap
// rolls along it and shows the groove.
constexpr float kLoopOverTrack = 1.3f;

// The groove as fractions of the box, from its entrance far beyond the left edge around the
// cannon to the hole.
constexpr Vec2 kTrack[] = {{-1.6f, 0.9f}, {0.22f, 0.93f}, {0.62f, 0.92f}, {0.9f, 0.8f},  {0.93f, 0.45f},
                           {0.8f, 0.12f},  {0.45f, 0.06f}, {0.14f, 0.16f}, {0.07f, 0.46f}, {0.2f, 0.72f},
                           {0.44f, 0.78f}, {0.7f, 0.66f},  {0.74f, 0.4f}};
constexpr Vec2 kCannonAt{0.42f, 0.42f};
// Runs of a colour, as a level deals them: rarely more than three alike.
constexpr int kColours[] = {0, 0, 1, 1, 1, 3, 2, 2, 4, 4, 0, 3, 3, 1, 2, 2, 2, 4, 0, 0, 1, 3, 4, 4};

engine::UiSprite ArtSprite(const std::string& name) {
  engine::UiSprite sprite;
  sprite.sprite = GameArt::Get().Sprite(name);
  return sprite;
}

// A picture of the board's at its board size, scaled to the card.
engine::UiImage& MakePicture(engine::Transform& parent, const std::string& name, const std::string& picture) {
  engine::UiSprite sprite = ArtSprite(picture);
  engine::UiImage& image = engine::Ui::MakeImage(parent, name, sprite, sprite.sprite.size * kScale);
  image.raycastTarget = false;
  return image;
}

// Anchored to corner (0, 0), a child's anchoredPosition uses the same origin as the path points
// and as Paint, which adds them to the rectangle's corner.
engine::RectTransform& AtCorner(engine::RectTransform& rect) {
  rect.anchorMin = rect.anchorMax = {0, 0};
  return rect;
}

float Degrees(Vec2 direction) { return std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg; }

std::vector<engine::Vec3> TrackPoints() {
  std::vector<engine::Vec3> points;
  for (Vec2 p : kTrack) points.push_back({p.x * kBox.x, p.y * kBox.y, 0});
  return points;
}

}  // namespace

// Body and symbol are kept apart so the symbol alone can turn as the ball rolls, while shadow and
// gloss stay still.
HouseAdShowcase::Ball HouseAdShowcase::MakeBall(engine::RectTransform& parent, int colour, const char* name) {
  Ball ball;
  engine::RectTransform& rect = AtCorner(engine::Ui::MakeElement(parent.transform(), name, {kBall, kBall}));
  engine::UiImage& shadow = MakePicture(rect.transform(), "Shadow", art::kShadowPicture);
  shadow.rectTransform().anchoredPosition = Vec2{0.07f, -0.07f} * kScale;
  ball.body = &MakePicture(rect.transform(), "Body", art::BallBodyPicture(colour));
  ball.symbol = &MakePicture(rect.transform(), "Symbol", art::BallSymbolPicture(colour));
  MakePicture(rect.transform(), "Gloss", art::kGlossPicture);
  ball.rect = &rect;
  return ball;
}

void HouseAdShowcase::Awake() {
  engine::Graphic::Awake();
  raycastTarget = false;
  const GameArt& art = GameArt::Get();
  groove_ = art.Sprite(art::kGroovePicture);
  channel_ = art.Sprite(art::kChannelPicture);
  hole_ = art.Sprite(art::kHolePicture);
  engine::RectTransform& self = rectTransform();
  engine::RectTransform& chain = engine::Ui::MakeElement(self.transform(), "Chain", {});
  chain.Stretch();
  const int colours = static_cast<int>(std::size(kColours));
  // The index is the ball's place in the chain, which MoveChain relies on; the 24 colours repeat,
  // so ball 24 matches ball 0.
  for (int i = 0; i < kMaxBalls; ++i) balls_.push_back(MakeBall(chain, kColours[i % colours], "Ball"));
  MakeCannon();
  MakeShot();
}

void HouseAdShowcase::MakeCannon() {
  engine::RectTransform& stand = AtCorner(engine::Ui::MakeElement(rectTransform().transform(), "Cannon", {}));
  engine::UiImage& shadow = MakePicture(stand.transform(), "Shadow", art::kCannonShadowPicture);
  shadow.rectTransform().anchoredPosition = Vec2{0.06f, -0.08f} * kScale;
  MakePicture(stand.transform(), "Lotus", art::kCannonLotusPicture);
  // MoveShot turns the turret alone; the shadow and the lotus hang on the stand and keep still.
  engine::RectTransform& turret = engine::Ui::MakeElement(stand.transform(), "Turret", {});
  MakePicture(turret.transform(), "Body", art::kCannonTurretPicture);
  engine::UiImage& cup = MakePicture(turret.transform(), "Cup", art::kCannonCupPicture);
  cup.rectTransform().anchoredPosition = Vec2{cannon_rig::kNextX, cannon_rig::kNextY} * kScale;

  auto slot = [&](const char* name, Vec2 at, float size, engine::Ref<engine::UiImage>& body,
                  engine::Ref<engine::UiImage>& symbol) {
    engine::RectTransform& place = engine::Ui::MakeElement(turret.transform(), name, {size, size});
    place.anchoredPosition = at * kScale;
    place.transform().SetLocalScale(size / kBall);
    body = &MakePicture(place.transform(), "Body", art::BallBodyPicture(0));
    symbol = &MakePicture(place.transform(), "Symbol", art::BallSymbolPicture(0));
    MakePicture(place.transform(), "Gloss", art::kGlossPicture);
  };
  slot("Loaded", {0, cannon_rig::kMuzzleY}, kBall, cannon_.loaded, cannon_.loadedSymbol);
  slot("Next", {cannon_rig::kNextX, cannon_rig::kNextY}, kBall * cannon_rig::kNextScale, cannon_.next,
       cannon_.nextSymbol);
  cannon_.stand = &stand;
  cannon_.turret = &turret;
  Show(*cannon_.loaded, *cannon_.loadedSymbol, loadedColour_);
  Show(*cannon_.next, *cannon_.nextSymbol, nextColour_);
}

void HouseAdShowcase::MakeShot() {
  engine::UiImage& flash =
      engine::Ui::MakeImage(rectTransform().transform(), "Flash", engine::UiArt::Glow(), {kBall * 3, kBall * 3});
  AtCorner(flash.rectTransform());
  flash.raycastTarget = false;
  flash.SetEnabled(false);
  shot_.flash = &flash;
  shot_.ball = MakeBall(rectTransform(), 0, "Shot");
  shot_.ball.rect->gameObject().SetActive(false);
}

void HouseAdShowcase::Show(engine::UiImage& body, engine::UiImage& symbol, int colour) {
  body.sprite = ArtSprite(art::BallBodyPicture(colour));
  symbol.sprite = ArtSprite(art::BallSymbolPicture(colour));
}

HouseAdShowcase::HouseAdShowcase() : path_(TrackPoints()) {}

Vec2 HouseAdShowcase::CannonPoint() const { return {kCannonAt.x * kBox.x, kCannonAt.y * kBox.y}; }

Vec2 HouseAdShowcase::Muzzle() const {
  // aim_ is in degrees with 0 pointing up the y axis, hence the quarter turn before cosine and
  // sine.
  const float radians = (aim_ + 90) * engine::Mathf::Deg2Rad;
  return CannonPoint() + Vec2{std::cos(radians), std::sin(radians)} * (cannon_rig::kMuzzleY * kScale);
}

void HouseAdShowcase::Fit() {
  engine::RectTransform& self = rectTransform();
  self.sizeDelta = kBox;
  const engine::Rect room = self.ParentRect();
  const float scale = std::clamp(std::min(room.width / kBox.x, room.height / kBox.y), kMinFit, kMaxFit);
  self.transform().SetLocalScale(scale);
}

void HouseAdShowcase::Update() {
  const float dt = engine::Time::unscaledDeltaTime;
  time_ += dt;
  Fit();
  MoveChain();
  MoveShot(dt);
}

void HouseAdShowcase::MoveChain() {
  const float length = path_.length();
  // A path 3000 long takes 49 balls (3000 / 62 rounded up) and a loop of 63 balls, 3906 long; the
  // 14 missing balls make the gap. The shown balls never exceed the loop, so adding loop below
  // keeps their fmod from going negative. At time 0 ball 1 is then at 3000 - 3906 + 3844 = 2938,
  // and ball 0 at -906, hidden.
  const int count = std::min(kMaxBalls, static_cast<int>(std::ceil(length / kBall)));
  const float loop = std::ceil(length * kLoopOverTrack / kBall) * kBall;
  const float travelled = std::fmod(time_ * kRollSpeed, loop);
  for (int i = 0; i < kMaxBalls; ++i) {
    Ball& ball = balls_[static_cast<size_t>(i)];
    // Ball 0 leads; each one behind it sits a ball further back.
    const float at = length - loop + std::fmod(travelled + loop - static_cast<float>(i) * kBall, loop);
    const bool onTrack = i < count && at >= 0;
    ball.rect->gameObject().SetActive(onTrack);
    if (!onTrack) continue;
    const engine::Vec3 p = path_.PointAtDistance(at);
    ball.rect->anchoredPosition = {p.x, p.y};
    // The last ball's width before the hole, it sinks into it.
    ball.rect->visualScale = std::clamp((length - at) / kBall, 0.0f, 1.0f);
    // Rolling without slipping: the distance over the radius is the angle in radians, so 31 pixels
    // turn the symbol about 57 degrees.
    ball.symbol->transform().SetLocalRotation(-at / (kBall / 2) * engine::Mathf::Rad2Deg);
  }
  cannon_.stand->anchoredPosition = CannonPoint();
}

void HouseAdShowcase::MoveShot(float dt) {
  sinceShot_ += dt;
  // A moment before each shot the cannon picks a ball of the chain and turns to it.
  const float length = path_.length();
  // The aim point sweeps from 45 to 75 percent of the path at 37 pixels a second, then jumps back.
  // The target lies 46 * 0.32, about 15 pixels, further on, where a ball now at the aim point will
  // be when the shot lands.
  const float lead = length * 0.45f + std::fmod(time_ * 37, length * 0.3f);
  const engine::Vec3 target = path_.PointAtDistance(lead + kRollSpeed * kShotFlight);
  const float wanted = Degrees(Vec2{target.x, target.y} - CannonPoint()) - 90;
  // The remainder gives the shorter way round: from 170 to -170 degrees it is 20, not -340.
  const float turn = std::remainder(wanted - aim_, 360.0f);
  // The turret holds still while a shot is under way. The cap at 1 stops a long frame from turning
  // it past the target.
  if (shot_.age < 0) aim_ += turn * std::min(1.0f, dt * 6);
  cannon_.turret->transform().SetLocalRotation(aim_);
  if (sinceShot_ >= kShotEvery && shot_.age < 0) {
    shot_.from = Muzzle();
    shot_.to = {target.x, target.y};
    Fire();
  }
  if (shot_.age < 0) return;
  shot_.age += dt;
  const float flight = std::min(1.0f, shot_.age / kShotFlight);
  shot_.ball.rect->anchoredPosition = shot_.from + (shot_.to - shot_.from) * flight;
  shot_.ball.rect->gameObject().SetActive(flight < 1);
  // Below 0 the ball is still flying; from 0 to 1 the flash grows and fades over 0.45 seconds.
  // Halfway its scale is 0.9 and its alpha 0.5.
  const float glow = (shot_.age - kShotFlight) / 0.45f;
  shot_.flash->SetEnabled(glow >= 0 && glow < 1);
  if (glow >= 0) {
    shot_.flash->rectTransform().anchoredPosition = shot_.to;
    shot_.flash->rectTransform().visualScale = 0.5f + glow * 0.8f;
    shot_.flash->color.a = 1 - glow;
  }
  // A negative age means no shot, which lets the turret turn and the next shot start.
  if (glow >= 1) shot_.age = -1;
}

void HouseAdShowcase::Fire() {
  sinceShot_ = 0;
  shot_.age = 0;
  // The shot takes the loaded colour before the next one moves up; the other order would fire the
  // wrong ball.
  Show(*shot_.ball.body, *shot_.ball.symbol, loadedColour_);
  static const engine::Color kTints[] = {engine::Color::Hex(0x7fc4ff), engine::Color::Hex(0x9df07a),
                                         engine::Color::Hex(0xd49bff), engine::Color::Hex(0xff8a8a),
                                         engine::Color::Hex(0xffe07a)};
  // Indexed by colour, so kColours may hold only 0 to 4 unless a tint is added here.
  shot_.flash->color = kTints[loadedColour_];
  loadedColour_ = nextColour_;
  // At 10 seconds this is entry 70 % 24 = 22, colour 4.
  nextColour_ = kColours[static_cast<size_t>(time_ * 7) % std::size(kColours)];
  Show(*cannon_.loaded, *cannon_.loadedSymbol, loadedColour_);
  Show(*cannon_.next, *cannon_.nextSymbol, nextColour_);
}

void HouseAdShowcase::Paint(engine::UiPainter& painter, const engine::Rect& rect) {
  if (!groove_ || !channel_ || !hole_) return;
  const float length = path_.length();
  auto stamp = [&](const engine::Sprite& sprite, Vec2 at, float size) {
    painter.Quad(*sprite.texture, sprite.uv, {rect.x + at.x - size / 2, rect.y + at.y - size / 2, size, size},
                 engine::Color::White());
  };
  // Two full passes put the channel over the groove everywhere; stamping both at each step would
  // let the next groove stamp cover the channel.
  for (const engine::Sprite* sprite : {&groove_, &channel_}) {
    const float size = sprite->size.x * kScale;
    for (float d = 0; d <= length; d += kStampSpacing) {
      const engine::Vec3 p = path_.PointAtDistance(d);
      stamp(*sprite, {p.x, p.y}, size);
    }
  }
  const engine::Vec3 end = path_.PointAtDistance(length);
  stamp(hole_, {end.x, end.y}, hole_.size.x * kScale);
}

}  // namespace zindra
