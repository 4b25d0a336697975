#include "game/bot/bot_player.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "game/bosses/boss2.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/flower_shots.h"
#include "game/bosses/khien_ball.h"
#include "game/bosses/protect_boss_ring.h"
#include "game/bosses/stand_boss.h"
#include "game/bosses/tat_hien_vat_chan.h"
#include "game/bosses/travelling_boss.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/footer_booster.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level_dialogs/video_back.h"
#include "game/progress/c_utils.h"
#include "game/progress/corvane_utils.h"
#include "game/services/ads_controller.h"
#include "game/services/house_ad_card.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/haidiem.h"

namespace zindra {

namespace {

using engine::Vec3;

// The loaded ball leaves from the muzzle, this far ahead of the cannon's centre.
constexpr float kMuzzle = 0.95f;
// Values of the outcomes a shot can have; the distance to the hole refines them.
constexpr float kCompletesRun = 100;
constexpr float kMakesPair = 20;
constexpr float kCreature = 60;
constexpr float kNumber = 40;
constexpr float kUseless = -10;
constexpr float kFeedsTheHole = -60;
// A shot the block character takes does nothing, as one thrown off the field.
constexpr float kSwallowed = -5;
// A run of the seed thrower's colour also sends it a missile: worth more than another run.
constexpr float kHurtsSeedThrower = 25;
// A shot that clears a path shield of its colour: better than nothing, less than a pair.
constexpr float kClearsShield = 5;
// Swap only for a clearly better shot.
constexpr float kSwapMargin = 15;
constexpr int kAimsPerBall = 3;
constexpr int kThrowAwayTries = 24;

bool IsChainColour(const Sphere& ball) { return Corvane::Utils::IsNormalBall(ball.type); }

// The length of the run of `type` a ball inserted beside `ball` on `side` joins (the new
// ball included): the run of `ball` itself when it has that colour, else the run of its
// neighbour on that side.
int RunJoined(BallType type, Sphere& ball, InsertSide side) {
  if (ball.type == type) return static_cast<int>(ball.GetTheSames().size()) + 1;
  Sphere* neighbour = side == InsertSide::Front ? ball.GetNext() : ball.GetPrevious();
  if (neighbour && neighbour->status == BallStatus::Moving && neighbour->type == type)
    return static_cast<int>(neighbour->GetTheSames().size()) + 1;
  return 1;
}

// Which ball (or boss) this is, for telling its speed from one frame to the next. Not its
// address: a new ball may be made where a gone one was, and the speed would then depend on
// where memory happened to be free.
uint64_t IdentityOf(const engine::Object& thing) {
  const engine::HandleId id = thing.handle();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

engine::Vec2 ToScreen(Vec3 world) { return engine::Engine::Get().input().WorldToScreen(world.xy()); }

Vec3 CannonCentre(const BallShooter& shooter) {
  const engine::Transform* cannon = shooter.transform().parent();
  return cannon ? cannon->position() : shooter.transform().position();
}

}  // namespace

void BotPlayer::Update() {
  BallShooter* shooter = BallShooter::instance;
  if (!shooter || !MainController::instance) return;
  FinishTap(*shooter);
  if (HouseAdCard* card = HouseAdCard::showing) {
    if (card->countdownFinished()) card->Close();
    return;
  }
  // Offered to continue after losing balls, a player who buys nothing gives up, which
  // brings the level's result.
  if (VideoBack* offer = VideoBack::instance; offer && offer->gameObject().activeInHierarchy()) {
    if (offerSeenAt_ < 0) offerSeenAt_ = engine::Time::unscaledTime;
    const float waited = engine::Time::unscaledTime - offerSeenAt_;
    if (waited < kReactionTime) return;
    const AdsController* ads = AdsController::Instance;
    const bool wantsVideo = watchesVideos && !videoWatched_ && ads;
    if (wantsVideo && ads->IsRewardedAdReady()) {
      videoWatched_ = true;
      offerSeenAt_ = -1;
      offer->WatchVideo();
    } else if (!wantsVideo || !ads->IsRewardedAdLoading() || waited >= kVideoWait) {
      offerSeenAt_ = -1;
      offer->DongOver();
    }
    return;
  }
  // Read every frame, so the speeds are always measured over one frame.
  ReadBoard();
  ReadBosses();
  ReadBlockers();
  if (engine::Time::time < nextActionAt_ || !Ready(*shooter)) return;
  Sphere* loaded = shooter->LoadedBall();
  const std::optional<BallType> loadedType = shooter->LoadedType();
  // Nothing on the paths yet and no boss to hit: a shot now would only be thrown away.
  const bool bossOnField = std::any_of(bosses_.begin(), bosses_.end(), [](const Boss& b) { return b.isBoss; });
  if (!loaded || !loadedType || (board_.empty() && !bossOnField)) return;

  const std::optional<Shot> atBoss = BossShot();
  auto bestOf = [&](BallType type) {
    std::optional<Shot> shot = BestShot(type);
    if (atBoss && (!shot || atBoss->value > shot->value)) shot = atBoss;
    return shot;
  };
  std::optional<Shot> best = bestOf(*loadedType);
  if (std::optional<int> booster = BoosterToUse(best)) {
    if (std::optional<engine::Vec2> button = BoosterButton(*booster)) {
      Tap(*button);
      lastBoosterAt_ = engine::Time::time;
      nextActionAt_ = engine::Time::time + kReactionTime;
      return;
    }
  }
  if (swappedFor_.get() != loaded) {
    const std::optional<BallType> nextType = shooter->NextType();
    if (nextType && *nextType != *loadedType) {
      std::optional<Shot> other = bestOf(*nextType);
      const float now = best ? best->value : kUseless;
      if (other && other->value > now + kSwapMargin) {
        // The next ball becomes the loaded one; it is not swapped away again.
        swappedFor_ = shooter->NextBall();
        Tap(ToScreen(CannonCentre(*shooter)));
        nextActionAt_ = engine::Time::time + kReactionTime;
        return;
      }
    }
  }

  Vec3 target;
  std::optional<Vec3> item = !best || best->value < kItemValue ? ReachableItem() : std::nullopt;
  if (item) {
    target = *item;
  } else if (best && best->value > 0) {
    target = best->target;
  } else if (std::optional<Vec3> away = HarmlessTarget()) {
    target = *away;
  } else if (best) {
    target = best->target;
  } else {
    return;
  }
  if (std::optional<engine::Vec2> touch = TouchPointFor(target)) {
    tappedToFire_ = loaded;
    Tap(*touch);
    nextActionAt_ = engine::Time::time + kReactionTime;
  }
}

void BotPlayer::Tap(engine::Vec2 screen) {
  engine::Engine::Get().input().PushPointerDown(screen);
  pressedAt_ = screen;
}

void BotPlayer::FinishTap(const BallShooter& shooter) {
  if (pressedAt_) {
    engine::Engine::Get().input().PushPointerUp(*pressedAt_);
    pressedAt_.reset();
    return;
  }
  if (Sphere* fired = tappedToFire_.get(); fired && shooter.LoadedBall() != fired) ++shotsFired_;
  tappedToFire_ = nullptr;
}

bool BotPlayer::Touchable(engine::Vec2 screen) const {
  if (engine::Engine::Get().input().IsOverUI(screen)) return false;
  // Without a camera nothing is on a screen, so there is no edge to keep inside.
  if (!engine::Camera::main()) return true;
  const bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(engine::Screen::width()) &&
                        screen.y < static_cast<float>(engine::Screen::height());
  if (!onScreen) return false;
  const engine::Vec2 world = engine::Engine::Get().input().ScreenToWorld(screen);
  for (const engine::Collider* c : engine::Engine::Get().physics().OverlapPoint(world))
    if (c->GetComponent<haidiem>()) return false;
  return true;
}

std::optional<engine::Vec2> BotPlayer::TouchPointFor(Vec3 target) const {
  const BallShooter& shooter = *BallShooter::instance;
  const Vec3 centre = CannonCentre(shooter);
  constexpr float kStep = 0.25f;
  if (shooter.type != BallShooter::Type::Rotate) {
    // A sliding cannon goes to the finger's x (no nearer the edge than SlideX lets it) and
    // always fires straight up.
    for (float y = target.y; y >= centre.y + kNearestTouch; y -= kStep)
      if (engine::Vec2 at = ToScreen({target.x, y, 0}); Touchable(at)) return at;
    return std::nullopt;
  }
  const Vec3 line = target - centre;
  const Vec3 direction = line.Normalized();
  for (float d = line.Magnitude(); d >= kNearestTouch; d -= kStep)
    if (engine::Vec2 at = ToScreen(centre + direction * d); Touchable(at)) return at;
  return std::nullopt;
}

bool BotPlayer::Ready(const BallShooter& shooter) const {
  if (DialogController::instance && DialogController::instance->IsDialogShowing()) return false;
  if (GameState::pauseGame) return false;
  if (MainController::instance->status != MainController::Status::Playing) return false;
  return !shooter.isReplacing() && !shooter.isExchanging() && shooter.CanFire();
}

void BotPlayer::ReadBoard() {
  board_.clear();
  std::unordered_map<uint64_t, Vec3> positions;
  const float dt = std::max(engine::Time::deltaTime, 1e-4f);
  for (const engine::Ref<SphereController>& chain : MainController::instance->sphereControllers) {
    if (!chain) continue;
    for (const engine::Ref<Sphere>& ref : chain->spheres) {
      Sphere* ball = ref.get();
      if (!ball || ball->status != BallStatus::Moving) continue;
      const Vec3 at = ball->transform().position();
      const uint64_t key = IdentityOf(*ball);
      auto last = lastPositions_.find(key);
      Vec3 velocity = last == lastPositions_.end() ? Vec3{} : (at - last->second) / dt;
      // A jump (a ball placed anew) is not a speed.
      if (velocity.Magnitude() > Sphere::FLYING_SPEED) velocity = {};
      board_.push_back({ball, at, velocity});
      positions[key] = at;
    }
  }
  lastPositions_ = std::move(positions);
}

void BotPlayer::ReadBosses() {
  bosses_.clear();
  std::unordered_map<uint64_t, Vec3> positions;
  const float dt = std::max(engine::Time::deltaTime, 1e-4f);
  // `area` is where a ball touching `who` counts.
  auto read = [&](const engine::Object& who, const engine::Collider* area, bool isBoss, float follows) {
    if (!area || !area->isActiveAndEnabled()) return;
    const Vec3 at = area->transform().position();
    const uint64_t key = IdentityOf(who);
    auto last = lastBossPositions_.find(key);
    Vec3 velocity = last == lastBossPositions_.end() ? Vec3{} : (at - last->second) / dt;
    // A boss put back on its first point did not fly there.
    if (velocity.Magnitude() > Sphere::FLYING_SPEED) velocity = {};
    bosses_.push_back({at, velocity, area->WorldShape().radius + Sphere::RADIUS, isBoss, follows});
    positions[key] = at;
  };
  engine::Scene& scene = engine::Engine::Get().scene();
  for (BossA1* boss : scene.FindObjectsOfType<BossA1>()) {
    if (boss->isDead) continue;
    const float follows = boss->attackType == AttackType::FollowPlayer         ? 1.0f
                          : boss->attackType == AttackType::FollowMirrorPlayer ? -1.0f
                                                                              : 0.0f;
    read(*boss, boss->collider.get(), boss->isBoss, follows);
  }
  // A travelling boss is worth a shot at where a ball hurts it; its mover's speed shows in
  // how it moved since the last frame.
  for (TravellingBoss* boss : scene.FindObjectsOfType<TravellingBoss>())
    if (!boss->isDead) read(*boss, boss->HitArea(), true, 0);
  lastBossPositions_ = std::move(positions);
  // A boss on stands keeps still between its jumps. It may stand in front of the board,
  // but contacts are in the board's plane.
  for (StandBoss* boss : engine::Engine::Get().scene().FindObjectsOfType<StandBoss>()) {
    const engine::Collider* body = boss->collider.get();
    if (boss->isDead || !body || !body->isActiveAndEnabled()) continue;
    const Vec3 at = boss->transform().position();
    bosses_.push_back({{at.x, at.y, 0}, {}, body->WorldShape().radius + Sphere::RADIUS, true, 0});
  }
}

void BotPlayer::ReadBlockers() {
  blockers_.clear();
  std::unordered_map<uint64_t, Vec3> positions;
  const float dt = std::max(engine::Time::deltaTime, 1e-4f);
  auto add = [&](const engine::Collider* collider, bool ring, std::optional<int> shieldColour) {
    if (!collider || !collider->isActiveAndEnabled()) return;
    const Vec3 at = collider->transform().position();
    const uint64_t key = IdentityOf(*collider);
    auto last = lastBlockerPositions_.find(key);
    Vec3 velocity = last == lastBlockerPositions_.end() ? Vec3{} : (at - last->second) / dt;
    if (velocity.Magnitude() > Sphere::FLYING_SPEED) velocity = {};
    blockers_.push_back({collider->WorldShape(), velocity, ring, shieldColour});
    positions[key] = at;
  };
  engine::Scene& scene = engine::Engine::Get().scene();
  for (ProtectBossRing* ring : scene.FindObjectsOfType<ProtectBossRing>())
    add(ring->GetComponent<engine::Collider>(), true, std::nullopt);
  for (TatHienVatChan* obstacle : scene.FindObjectsOfType<TatHienVatChan>())
    if (engine::GameObject* stone = obstacle->VatChan.get(); stone && stone->activeInHierarchy())
      add(stone->GetComponent<engine::Collider>(), false, std::nullopt);
  for (KhienBall* shield : scene.FindObjectsOfType<KhienBall>()) {
    const bool broken = shield->type == KhienBall::Type::ShieldBroken;
    add(shield->GetComponent<engine::Collider>(), false,
        broken ? std::nullopt : std::optional<int>(static_cast<int>(shield->type)));
  }
  lastBlockerPositions_ = std::move(positions);
}

std::optional<BotPlayer::BlockerTouch> BotPlayer::FirstBlocker(Vec3 origin, Vec3 target, float reach) const {
  if (blockers_.empty()) return std::nullopt;
  const Vec3 direction = BallShooter::instance->type == BallShooter::Type::Rotate ? (target - origin).Normalized()
                                                                                  : Vec3::up();
  // A ball touches a shape when its centre comes within its radius of it.
  auto touches = [](const engine::ColliderShape& shape, engine::Vec2 at) {
    const engine::Vec2 d = at - shape.center;
    if (shape.kind == engine::ColliderShape::Kind::Circle) return d.Magnitude() < shape.radius + Sphere::RADIUS;
    return std::abs(d.x) < shape.halfExtents.x + Sphere::RADIUS && std::abs(d.y) < shape.halfExtents.y + Sphere::RADIUS;
  };
  std::vector<bool> inside(blockers_.size(), false);
  for (float travelled = 0; travelled < reach; travelled += kLineStep) {
    const Vec3 at = origin + direction * travelled;
    const float seconds = travelled / Sphere::FLYING_SPEED;
    for (size_t i = 0; i < blockers_.size(); ++i) {
      const Blocker& b = blockers_[i];
      engine::ColliderShape shape = b.shape;
      shape.center = shape.center + b.velocity.xy() * seconds;
      const bool now = touches(shape, at.xy());
      // The ring takes the shot as it leaves; anything else as it touches.
      if (b.ring ? inside[i] && !now : now) return BlockerTouch{&b, travelled};
      inside[i] = now;
    }
  }
  return std::nullopt;
}

float BotPlayer::BlockedValue(BallType type, const Blocker& blocker) {
  if (blocker.shieldColour && Corvane::Utils::IsNormalBall(type) && static_cast<int>(type) == *blocker.shieldColour)
    return kClearsShield;
  return kSwallowed;
}

std::optional<BotPlayer::BossTouch> BotPlayer::FirstBossTouched(Vec3 origin, Vec3 target, float reach) const {
  if (bosses_.empty()) return std::nullopt;
  const Vec3 direction = BallShooter::instance->type == BallShooter::Type::Rotate ? (target - origin).Normalized()
                                                                                  : Vec3::up();
  for (float travelled = 0; travelled < reach; travelled += kLineStep) {
    const Vec3 at = origin + direction * travelled;
    const float seconds = travelled / Sphere::FLYING_SPEED;
    for (const Boss& boss : bosses_)
      if (Vec3::Distance(at, BossAt(boss, seconds, origin)) < boss.reach) return BossTouch{&boss, travelled};
  }
  return std::nullopt;
}

Vec3 BotPlayer::BossAt(const Boss& boss, float seconds, Vec3 origin) const {
  if (boss.follows == 0) return boss.position + boss.velocity * seconds;
  const BallShooter& shooter = *BallShooter::instance;
  const float cannonX = shooter.type == BallShooter::Type::Rotate ? CannonCentre(shooter).x : origin.x;
  const float edge = std::max(CUtils::PlayAreaHalfSize().x - BossA1::kEdgeRoom, 0.0f);
  return {std::clamp(boss.follows * cannonX, -edge, edge), boss.position.y, boss.position.z};
}

float BotPlayer::BossValue() const {
  for (const Ball& ball : board_)
    if (ball.sphere->GetDistanceToEnd() < kDangerZone) return kPressedBossValue;
  return kBossValue;
}

std::optional<BotPlayer::Shot> BotPlayer::BossShot() const {
  for (const Boss& boss : bosses_) {
    if (!boss.isBoss) continue;
    // Where it will be when the shot gets there. One mirroring a sliding cannon meets a
    // shot only in the middle.
    Vec3 target = boss.position;
    if (boss.follows < 0 && BallShooter::instance->type != BallShooter::Type::Rotate) target.x = 0;
    for (int i = 0; i < 3; ++i) {
      const Vec3 origin = Origin(target);
      target = BossAt(boss, Vec3::Distance(origin, target) / Sphere::FLYING_SPEED, origin);
    }
    const Vec3 origin = Origin(target);
    const std::optional<BossTouch> touch = FirstBossTouched(origin, target, Vec3::Distance(origin, target) + boss.reach);
    if (!touch || touch->boss != &boss) continue;
    Vec3 contact;
    if (FirstTouched(origin, target, contact, touch->travelled)) continue;
    if (FirstBlocker(origin, target, touch->travelled)) continue;
    if (!TouchPointFor(target)) continue;
    return Shot{target, BossValue()};
  }
  return std::nullopt;
}

Vec3 BotPlayer::Origin(Vec3 target) const {
  const BallShooter& shooter = *BallShooter::instance;
  const Vec3 centre = CannonCentre(shooter);
  if (shooter.type != BallShooter::Type::Rotate) return {shooter.SlideX(target.x), centre.y + kMuzzle, 0};
  return centre + (target - centre).Normalized() * kMuzzle;
}

// The line is tried in steps of kLineStep, each ball where it will be when the shot gets
// there. Which step first touches a ball is worked out per ball from where the relative
// line passes within reach (a quadratic), then confirmed step by step with the same sums
// the plain walk over every step and every ball would do, so the answer is the same.
const BotPlayer::Ball* BotPlayer::FirstTouched(Vec3 origin, Vec3 target, Vec3& contact,
                                                std::optional<float> reach) const {
  const Vec3 direction = BallShooter::instance->type == BallShooter::Type::Rotate ? (target - origin).Normalized()
                                                                                  : Vec3::up();
  const float limit = reach.value_or(2 * std::hypot(kFieldHalfWidth, kFieldHalfHeight));
  // Distances along the line as the walk adds them up, up to the first step past the
  // limit or off the field.
  std::vector<float>& steps = lineSteps_;
  steps.clear();
  for (float travelled = 0; travelled < limit; travelled += kLineStep) {
    const Vec3 at = origin + direction * travelled;
    if (std::abs(at.x) > kFieldHalfWidth + 1 || std::abs(at.y) > kFieldHalfHeight + 1) break;
    steps.push_back(travelled);
  }
  auto touches = [&](const Ball& ball, size_t step) {
    const Vec3 at = origin + direction * steps[step];
    const float seconds = steps[step] / Sphere::FLYING_SPEED;
    return Vec3::Distance(at, ball.position + ball.velocity * seconds) < kTouchDistance;
  };
  // Rounding in the quadratic is covered by a wider reach and a step more on each side.
  constexpr double kReachMargin = 0.01;
  constexpr double kReach2 = (kTouchDistance + kReachMargin) * (kTouchDistance + kReachMargin);
  size_t firstStep = steps.size();
  const Ball* first = nullptr;
  for (const Ball& ball : board_) {
    const double ax = origin.x - ball.position.x, ay = origin.y - ball.position.y, az = origin.z - ball.position.z;
    const double bx = direction.x - ball.velocity.x / Sphere::FLYING_SPEED;
    const double by = direction.y - ball.velocity.y / Sphere::FLYING_SPEED;
    const double bz = direction.z - ball.velocity.z / Sphere::FLYING_SPEED;
    const double qa = bx * bx + by * by + bz * bz, qb = 2 * (ax * bx + ay * by + az * bz);
    const double qc = ax * ax + ay * ay + az * az - kReach2;
    double from = 0, to = limit;
    if (qa < 1e-12) {
      if (qc > 0) continue;
    } else {
      const double discriminant = qb * qb - 4 * qa * qc;
      if (discriminant < 0) continue;
      const double root = std::sqrt(discriminant);
      from = (-qb - root) / (2 * qa);
      to = (-qb + root) / (2 * qa);
    }
    if (to < 0) continue;
    const double stepFrom = std::max(0.0, std::floor(from / kLineStep) - 1);
    const double stepTo = std::min(static_cast<double>(firstStep), std::ceil(to / kLineStep) + 2);
    for (size_t step = static_cast<size_t>(stepFrom); step < static_cast<size_t>(stepTo); ++step)
      if (touches(ball, step)) {
        firstStep = step;
        first = &ball;
        break;
      }
  }
  if (first) contact = origin + direction * steps[firstStep];
  return first;
}

bool BotPlayer::HurtsSeedThrower(BallType type) {
  const Boss2* boss = Boss2::instance;
  const MainController* level = MainController::instance;
  return boss && !boss->isDead && level && level->attacks && level->attacks->boss2_ballType == type;
}

float BotPlayer::Value(BallType type, const Ball& hit, Vec3 contact, Vec3 direction) const {
  Sphere& ball = *hit.sphere;
  const float toHole = ball.GetDistanceToEnd();
  const float danger = std::clamp(1 - toHole / kDangerZone, 0.0f, 1.0f);
  if (!Corvane::Utils::IsNormalBall(type)) {
    // Specials clear what they touch: best spent on the ball nearest the hole.
    return kCompletesRun + 10 * danger - 0.01f * toHole;
  }
  if (ball.GetDistanceToBegin() <= Sphere::ENTRANCE_GUARD) return kUseless;
  // A creature is freed by any touch, a number ball opened and then cleared by the next.
  if (ball.type == BallType::Convat) return kCreature + 20 * danger;
  if (ball.type == BallType::Conso) return kNumber + 20 * danger;
  int scratch = 0;
  const std::optional<Vec3> front = ball.GetPosition(ball, +1, Sphere::DIAMETER, scratch);
  const std::optional<Vec3> back = ball.GetPosition(ball, -1, Sphere::DIAMETER, scratch);
  const InsertSide side = front && back ? ChooseInsertSide(contact, direction, *front, *back) : InsertSide::Front;
  const int run = IsChainColour(ball) || ball.type == type ? RunJoined(type, ball, side) : 1;
  // Among equal shots, the one further along its path matters more.
  const float along = ball.GetDistanceToBegin() / std::max(ball.GetDistanceToBegin() + toHole, 1e-3f);
  if (run >= 3) return kCompletesRun + run + 20 * danger + 15 * along + (HurtsSeedThrower(type) ? kHurtsSeedThrower : 0);
  if (run == 2) return kMakesPair + 10 * danger + 10 * along;
  return danger > 0 ? kFeedsTheHole * danger : kUseless;
}

std::optional<int> BotPlayer::BoosterToUse(const std::optional<Shot>& best) const {
  if (engine::Time::time - lastBoosterAt_ < kBoosterPause) return std::nullopt;
  float nearestToHole = kDangerZone;
  for (const Ball& ball : board_) nearestToHole = std::min(nearestToHole, ball.sphere->GetDistanceToEnd());
  if (nearestToHole >= kDangerZone) return std::nullopt;
  auto owned = [](int id) { return Corvane::UtilsProgress::GetBoosterNumber(id) >= 1; };
  if (nearestToHole < kLastMoment && GameState::IsNormal() && owned(FooterBooster::Backward))
    return FooterBooster::Backward;
  const bool shotSavesIt = best && best->value >= kCompletesRun;
  if (static_cast<int>(board_.size()) >= kCrowdedBoard && owned(FooterBooster::RainBomb) &&
      MonoUtils::instance && MonoUtils::instance->numDroppingBomb == 0)
    return FooterBooster::RainBomb;
  const std::optional<BallType> loaded = BallShooter::instance->LoadedType();
  if (!shotSavesIt && loaded && Corvane::Utils::IsNormalBall(*loaded) && owned(FooterBooster::Bomb))
    return FooterBooster::Bomb;
  return std::nullopt;
}

std::optional<engine::Vec2> BotPlayer::BoosterButton(int id) const {
  for (FooterBooster* button : engine::Engine::Get().scene().FindObjectsOfType<FooterBooster>()) {
    if (button->boosterID != id || !button->gameObject().activeInHierarchy()) continue;
    const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) continue;
    if (std::optional<engine::Vec2> at = CUtils::UiScreenPoint(*rect)) return at;
  }
  return std::nullopt;
}

std::optional<Vec3> BotPlayer::ReachableItem() const {
  const BallShooter& shooter = *BallShooter::instance;
  std::optional<Vec3> nearest;
  float nearestDistance = 0;
  std::vector<engine::GameObject*> items = engine::Engine::Get().scene().FindGameObjectsWithTag("Item");
  // An armed flower shot loads a bomb, as a bomb item does.
  for (engine::GameObject* shot : engine::Engine::Get().scene().FindGameObjectsWithTag("Key"))
    if (IsArmedFlowerShot(*shot)) items.push_back(shot);
  for (engine::GameObject* item : items) {
    if (!item->activeInHierarchy()) continue;
    // Items sit a little toward the viewer; shots fly in the plane of the chains.
    const Vec3 at = {item->transform().position().x, item->transform().position().y, 0};
    if (std::abs(at.x) > kFieldHalfWidth || std::abs(at.y) > kFieldHalfHeight) continue;
    // A sliding cannon fires straight up from under the finger: only items above it.
    if (shooter.type != BallShooter::Type::Rotate && at.y <= CannonCentre(shooter).y + kMuzzle) continue;
    if (!TouchPointFor(at)) continue;
    const Vec3 origin = Origin(at);
    const float distance = Vec3::Distance(origin, at);
    Vec3 contact;
    if (FirstTouched(origin, at, contact, distance) || FirstBossTouched(origin, at, distance) ||
        FirstBlocker(origin, at, distance))
      continue;
    if (!nearest || distance < nearestDistance) {
      nearest = at;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::optional<BotPlayer::Shot> BotPlayer::BestShot(BallType type) const {
  std::optional<Shot> best;
  for (const Ball& candidate : board_) {
    // Aim at the ball, a little ahead of it, and a little behind it.
    for (int k = 0; k < kAimsPerBall; ++k) {
      const Vec3 along = candidate.velocity.Magnitude() > 1e-4f ? candidate.velocity.Normalized() : Vec3{};
      const Vec3 aim = candidate.position + along * (Sphere::RADIUS * static_cast<float>(k - 1) * 0.6f);
      const Vec3 origin = Origin(aim);
      const float seconds = Vec3::Distance(origin, aim) / Sphere::FLYING_SPEED;
      const Vec3 target = aim + candidate.velocity * seconds;
      Vec3 contact;
      const Ball* hit = FirstTouched(Origin(target), target, contact);
      if (!hit) continue;
      const Vec3 direction = (target - Origin(target)).Normalized();
      float value = Value(type, *hit, contact, direction);
      // A boss in the way takes the shot: a hit on the boss, or a ball the block
      // character swallows; so does a blocker, unless the boss comes first.
      const float reach = Vec3::Distance(Origin(target), contact);
      const std::optional<BossTouch> first = FirstBossTouched(Origin(target), target, reach);
      const std::optional<BlockerTouch> blocked = FirstBlocker(Origin(target), target, reach);
      if (first && (!blocked || first->travelled <= blocked->travelled))
        value = first->boss->isBoss ? BossValue() : kSwallowed;
      else if (blocked)
        value = BlockedValue(type, *blocked->blocker);
      if (!best || value > best->value) best = Shot{target, value};
    }
  }
  return best;
}

std::optional<Vec3> BotPlayer::HarmlessTarget() {
  const BallShooter& shooter = *BallShooter::instance;
  // A ball thrown into a blocker is as gone, but a player aims past one when there is room.
  std::optional<Vec3> intoBlocker;
  for (int attempt = 0; attempt < kThrowAwayTries; ++attempt) {
    Vec3 target;
    if (shooter.type == BallShooter::Type::Rotate) {
      // Anywhere in the upper half turn, then off the field.
      const float angle = random_.Range(0.15f, 3.0f);
      target = CannonCentre(shooter) + Vec3{std::cos(angle), std::sin(angle), 0} * 4.0f;
    } else {
      target = {random_.Range(-kFieldHalfWidth + 0.3f, kFieldHalfWidth - 0.3f), kFieldHalfHeight, 0};
    }
    Vec3 contact;
    if (FirstTouched(Origin(target), target, contact)) continue;
    if (!FirstBlocker(Origin(target), target, 2 * std::hypot(kFieldHalfWidth, kFieldHalfHeight))) return target;
    if (!intoBlocker) intoBlocker = target;
  }
  return intoBlocker;
}

BotPlayer& AddBotPlayer(engine::Scene& scene, uint64_t seed, bool watchesVideos) {
  BotPlayer& bot = scene.CreateObject("BotPlayer").AddComponent<BotPlayer>();
  bot.SetSeed(seed ^ 0xb07b07b07ull);
  bot.watchesVideos = watchesVideos;
  return bot;
}

}  // namespace zindra
