/*
 * Keeps the cannon's two ball slots filled and changes what they hold: refills, swaps, the move up
 * after a shot and special loads. New balls come through SpawnBalls, and Place attaches every ball
 * to its slot. A change requested during a replace or swap is parked in applyUpdate_, which holds
 * one request, and RunPendingUpdate starts it when the slots are free again. Flights owed by
 * consumed shots are counted separately and ended only after the slots have been refilled.
 */
#include "game/shooter/ball_shooter.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/mono_utils.h"
#include "game/shooter/ctr_green.h"
#include "game/shooter/ui_event.h"

namespace zindra {

namespace {

// A ball moving between slots is put down at most this far from the gunner.
constexpr float kSlotReach = 2.0f;

// False for every type while the list is empty, so UpdateBalls would then drop any plain ball it
// finds.
bool OnThePaths(BallType type) {
  const std::vector<SphereType>& onPaths = SphereController::currentTypes;
  return std::any_of(onPaths.begin(), onPaths.end(), [type](const SphereType& t) { return t.type == type; });
}

// Leaves the slot's reference alone; callers empty the slot themselves so that SpawnBalls can
// refill it.
void RemoveBall(Sphere& ball) {
  ball.DestroyShadow();
  engine::Destroy(ball.gameObject());
}

}  // namespace

// --- Level set-up ---------------------------------------------------------------------

void BallShooter::SetUp(std::shared_ptr<const Attacks> level) {
  // The level is replaced even by null, but then the type and the cannon's position stay as they
  // were.
  attacks = std::move(level);
  if (!attacks) return;
  type = attacks->shooterType;
  engine::Transform& cannon = Cannon();
  cannon.SetPosition(attacks->cannonPosition);
  if (type == Type::Rotate) return;
  // Every path sets the shooter up; one rail under a sliding cannon is enough.
  if (!slider_ && MonoUtils::instance && MonoUtils::instance->slider)
    if (engine::GameObject* rail = engine::Instantiate(MonoUtils::instance->slider)) {
      // Only the height comes from the cannon; the rail keeps its own x and z.
      engine::Vec3 at = rail->transform().position();
      rail->transform().SetPosition({at.x, cannon.position().y, at.z});
      slider_ = rail;
    }
  if (engine::Transform* bg = cannon.Find("CannonBG")) bg->gameObject().SetActive(false);
}

void BallShooter::DeCanons(std::shared_ptr<const Attacks> level) {
  attacks = std::move(level);
  if (!attacks || !attacks->DeCanon) return;
  engine::Log::Error("DeCannonS");
  if (engine::Transform* shadow = Cannon().Find("CannonShadow")) shadow->gameObject().SetActive(false);
}

// --- Slots ------------------------------------------------------------------------------

Sphere* BallShooter::LoadedBall() const { return slots[0].sphere.get(); }
Sphere* BallShooter::NextBall() const { return slots[1].sphere.get(); }

// The index is not range-checked here or in the other slot helpers, so it must be 0 or 1.
std::optional<BallType> BallShooter::SlotType(int index) const {
  if (const Sphere* ball = slots[static_cast<size_t>(index)].sphere.get()) return ball->type;
  return std::nullopt;
}

// Without an anchor the shooter's own position stands in, so a ball can still be placed.
engine::Vec3 BallShooter::SlotPosition(int index) const {
  if (const engine::GameObject* anchor = slots[static_cast<size_t>(index)].transform.get())
    return anchor->transform().position();
  return transform().position();
}

void BallShooter::Place(int index, Sphere& ball, engine::Vec3 position) {
  // Does not clear the slot the ball came from: ReplaceBall empties slot 1 itself, and
  // ExchangeBalls overwrites both slots.
  Slot& slot = slots[static_cast<size_t>(index)];
  engine::Transform& t = ball.transform();
  t.SetParent(&Cannon());
  t.SetPosition(position);
  // The anchor is also a child of the cannon, so its local scale can be copied to the ball
  // unchanged.
  t.SetLocalScale(slot.transform ? slot.transform->transform().localScale() : engine::Vec3::one());
  ball.status = Sphere::Status::Preparing;
  slot.sphere = &ball;
}

void BallShooter::EmptySlot(int index) { slots[static_cast<size_t>(index)].sphere.Reset(); }

void BallShooter::SpawnBalls(std::optional<BallType> kind, std::optional<int> count) {
  for (int i = 0; i < 2; ++i) {
    Slot& slot = slots[static_cast<size_t>(i)];
    // Without a kind no held ball is removed, so a plain refill touches empty slots only.
    if (Sphere* ball = slot.sphere.get(); ball && kind && ball->type != *kind) {
      RemoveBall(*ball);
      EmptySlot(i);
    }
    if (!slot.sphere)
      if (Sphere* fresh = SphereController::Spawn(kind)) Place(i, *fresh, SlotPosition(i));
    // With a count of 1 this returns at i = 0, and the next ball stays as it is.
    if (count && i == *count - 1) return;
  }
}

void BallShooter::ReplaceBall() {
  // While this is set, UpdateBalls and LoadSpecial only record their request, so they cannot alter
  // slots that are half moved.
  isReplacing_ = true;
  if (Sphere* next = NextBall()) {
    // A slot 0.95 units away is reached exactly; for one 3 units away the ball stops 2 units along
    // the way.
    Place(0, *next, engine::Vec3::MoveTowards(transform().position(), SlotPosition(0), kSlotReach));
    // Must come before SpawnBalls: otherwise slot 1 would still refer to the ball now loaded and
    // get no new one.
    EmptySlot(1);
  }
  SpawnBalls();
  isReplacing_ = false;
  RunPendingUpdate();
}

bool BallShooter::ExchangeBalls() {
  // Both balls are read before anything moves, because the first Place overwrites slot 0 and would
  // lose the loaded ball.
  Sphere* loaded = LoadedBall();
  Sphere* next = NextBall();
  if (!loaded || !next) return false;
  isExchanging_ = true;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 toLoaded = engine::Vec3::MoveTowards(from, SlotPosition(0), kSlotReach);
  const engine::Vec3 toNext = engine::Vec3::MoveTowards(from, SlotPosition(1), kSlotReach);
  Place(0, *next, toLoaded);
  Place(1, *loaded, toNext);
  // The balls have already changed places; the delay only holds back other slot changes, then
  // starts the one waiting.
  engine::Timer::Schedule(*this, EXCHANGE_TIME, [this] {
    isExchanging_ = false;
    RunPendingUpdate();
  });
  return true;
}

void BallShooter::RunPendingUpdate() {
  // The request is not cleared here: UpdateBalls and the LoadSpecial timer do that once the balls
  // are in place.
  if (ApplyUpdate pending = applyUpdate_) (this->*pending)();
}

// A clearing ball is no colour of the paths either, so only plain colours are dropped.
void BallShooter::UpdateBalls() {
  // Recorded before the busy check, so that an early return leaves it waiting; a later request
  // takes its place.
  applyUpdate_ = &BallShooter::UpdateBalls;
  if (isReplacing_ || isExchanging_) return;
  for (int i = 0; i < 2; ++i)
    if (Sphere* ball = slots[static_cast<size_t>(i)].sphere.get();
        ball && Corvane::Utils::IsNormalBall(ball->type) && !OnThePaths(ball->type)) {
      RemoveBall(*ball);
      EmptySlot(i);
    }
  SpawnBalls();
  applyUpdate_ = nullptr;
  // A special load this call replaced (asked during a swap) still owes its shot's flight.
  EndOwedFlights();
}

// --- Special loads ----------------------------------------------------------------------

// The re-run after a swap goes through the plain form: the owed flight is counted once.
void BallShooter::CreateMultiColors(Flight flight) {
  OweFlight(flight);
  // The cast picks the overload without parameters, which is the form ApplyUpdate can hold. The
  // empty count lets both slots change.
  LoadSpecial(static_cast<ApplyUpdate>(&BallShooter::CreateMultiColors), BallType::MultiColor, {});
}
void BallShooter::CreateBomb(Flight flight) {
  OweFlight(flight);
  LoadSpecial(static_cast<ApplyUpdate>(&BallShooter::CreateBomb), BallType::Bomb, 1);
}
void BallShooter::CreateColor(Flight flight) {
  OweFlight(flight);
  LoadSpecial(static_cast<ApplyUpdate>(&BallShooter::CreateColor), BallType::Color, 1);
}
void BallShooter::CreateBanhSet() { LoadSpecial(&BallShooter::CreateBanhSet, BallType::BanhSet, 1); }

void BallShooter::OweFlight(Flight flight) {
  if (flight == Flight::ConsumedShot) ++owedFlights_;
}

void BallShooter::EndOwedFlights() {
  // Calls EndFlying once per owed shot and leaves the count at zero, so calling it again does
  // nothing.
  for (; owedFlights_ > 0; --owedFlights_) GameState::EndFlying();
}

void BallShooter::LoadSpecial(ApplyUpdate self, BallType kind, std::optional<int> count) {
  applyUpdate_ = self;
  if (isReplacing_ || isExchanging_) return;
  // Kind and count are captured by value, since this call has returned by the time the timer runs.
  engine::Timer::Schedule(*this, 0, [this, kind, count] {
    SpawnBalls(kind, count);
    applyUpdate_ = nullptr;
    EndOwedFlights();
  });
}

// --- The cannon's touch area and hits -----------------------------------------------------

void BallShooter::OnCannonPointerDown() {
  // Makes CanFire false until the release, whether or not there are two balls to swap.
  isCannonPointerDown_ = true;
  cannonPressFrame_ = engine::Time::frameCount;
  ExchangeBalls();
}

void BallShooter::OnCannonPointerUp() { isCannonPointerDown_ = false; }

// A press released at once leaves the hold as it was.
bool BallShooter::Swap() { return ExchangeBalls(); }

void BallShooter::HitByFire(engine::GameObject& /*fire*/) {
  isStunning = true;
  // Dropping the earlier timer makes the stun run from the latest hit: hits at 0 and 1.5 seconds
  // end it at 3.5, not 2.
  CancelInvoke("StunningDoneCo");
  Invoke("StunningDoneCo", STUN_TIME, [this] { StunningDoneCo(); });
  if (Ctr_Green* cat = Ctr_Green::instance) Ctr_Green::AnimationHit(cat->gameObject(), "Hurt", true);
}

void BallShooter::StunningDoneCo() {
  isStunning = false;
  if (Ctr_Green* cat = Ctr_Green::instance) Ctr_Green::AnimationHit(cat->gameObject(), "idle", false);
}

// --- Life -------------------------------------------------------------------------------

void BallShooter::Awake() { instance = this; }

void BallShooter::Start() {
  if (UIEvent* area = uiEvent.get()) {
    // The handlers capture this, so the tokens are kept for OnDestroy to unsubscribe with.
    downToken_ = area->onMouseDown.Subscribe([this] { OnCannonPointerDown(); });
    upToken_ = area->onMouseUp.Subscribe([this] { OnCannonPointerUp(); });
  }
  SpawnBalls();
}

void BallShooter::OnDestroy() {
  if (UIEvent* area = uiEvent.get()) {
    area->onMouseDown.Unsubscribe(downToken_);
    area->onMouseUp.Unsubscribe(upToken_);
  }
  // A shooter created later may have taken over instance; that one must not be cleared.
  if (instance == this) instance = nullptr;
}

engine::Transform& BallShooter::Cannon() const {
  engine::Transform* parent = transform().parent();
  return parent ? *parent : transform();
}

}  // namespace zindra
