#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/core/ball_types.h"
#include "game/core/level_config.h"

namespace engine {
class SkeletonAnimation;
}

namespace zindra {

class Sphere;
class UIEvent;

// The cannon's gunner. It sits on a child of the cannon object (the cannon is its parent
// transform, which it moves, turns and animates) and holds two balls: slot 0 the loaded
// ball, slot 1 the next one shown beside the cannon. While the pointer is held on the play
// field and the board is quiet it fires the loaded ball toward the pointer and moves the
// next one up; a press on the cannon's touch area swaps them. Boosters load special balls,
// and after every explosion it drops loaded colours no chain holds any more.
class BallShooter : public engine::Component {
 public:
  using Type = ShooterType;
  // The slot change to run again once the replace or swap under way is over.
  using ApplyUpdate = void (BallShooter::*)();

  struct Slot {
    // Where the slot's ball sits (a child of the cannon); its local scale is the ball's size.
    engine::Ref<engine::GameObject> transform;
    engine::Ref<Sphere> sphere;
  };

  static inline BallShooter* instance = nullptr;

  // Seconds a hit by boss fire keeps the cannon from firing.
  static constexpr float STUN_TIME = 2.0f;
  // How long a swap of the two balls blocks other slot changes.
  static constexpr float EXCHANGE_TIME = 0.2f;

  // The ball fired last.
  engine::Ref<Sphere> flyingBall;
  // Held by the two-point spot of boss levels while pressed; no shot fires meanwhile.
  bool istwodiem = false;
  std::shared_ptr<const Attacks> attacks;
  Type type = Type::Rotate;
  // The touch area over the cannon; its press swaps the balls, and no shot fires while it
  // is held.
  engine::Ref<UIEvent> uiEvent;
  std::array<Slot, 2> slots;
  // The cup under the next ball (optional); it moves with slot 1.
  engine::Ref<engine::GameObject> nextCup;
  // Unit vector of the last aim; loaded and flying balls spin by it.
  engine::Vec3 currentDirection{0, 1, 0};
  // The cannon's animation ("ban" on a shot, then "idle"); optional.
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  bool isStunning = false;

  // Each chain controller calls both on its first frame.
  void SetUp(std::shared_ptr<const Attacks> level);
  void DeCanons(std::shared_ptr<const Attacks> level);

  // Drops loaded balls of a colour no chain holds any more and refills the slots.
  void UpdateBalls();
  // Whose flight a special load ends once its ball is in place. A booster or a chain's
  // gift may load while another shot still flies, and must leave that flight alone; a shot
  // that picked up an item was consumed by it, and its flight ends only with the load, so
  // the cannon cannot fire the old ball in between.
  enum class Flight { Untouched, ConsumedShot };
  // Special loads, carried out on the next frame (after a replace or swap under way).
  // Both balls become rainbow balls.
  void CreateMultiColors() { CreateMultiColors(Flight::Untouched); }
  void CreateMultiColors(Flight flight);
  // The loaded ball becomes a bomb, a colour-changing shot, a clearing ball.
  void CreateBomb() { CreateBomb(Flight::Untouched); }
  void CreateBomb(Flight flight);
  void CreateColor() { CreateColor(Flight::Untouched); }
  void CreateColor(Flight flight);
  void CreateBanhSet();

  // Boss fire touched the cannon: no shots for STUN_TIME from the last hit.
  void HitByFire(engine::GameObject& fire);

  // The cannon's touch area.
  void OnCannonPointerDown();
  void OnCannonPointerUp();

  // For a bot: what a held touch on the play field at `target` does this frame, through the
  // same checks and the same shot (the pointer's own held and over-the-interface tests
  // aside). True when a ball was fired.
  bool AimAndFire(engine::Vec3 target);
  // For a bot: what a press on the cannon does (then released at once). True when the
  // balls were swapped.
  bool Swap();
  // The loaded and the next ball's kinds, when the slot holds one.
  std::optional<BallType> LoadedType() const { return SlotType(0); }
  std::optional<BallType> NextType() const { return SlotType(1); }
  Sphere* LoadedBall() const;
  Sphere* NextBall() const;
  // A swap, or the move of the next ball into the loaded slot, is under way.
  bool isExchanging() const { return isExchanging_; }
  bool isReplacing() const { return isReplacing_; }
  bool isCannonPointerDown() const { return isCannonPointerDown_; }
  // Whether every check for firing passes now, the pointer aside.
  bool CanFire() const;
  // Where a sliding cannon stands for a touch at `x`: right under it, or as near as keeps
  // the loaded ball whole on the play area.
  float SlideX(float x) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  // After the tweens and touch spots moved the cannon for the frame.
  void LateUpdate() override { KeepNextSlotOnScreen(); }
  void OnDestroy() override;

 private:
  // The cannon is the shooter's parent; a shooter standing alone is its own cannon.
  engine::Transform& Cannon() const;
  std::optional<BallType> SlotType(int index) const;
  engine::Vec3 SlotPosition(int index) const;
  // Puts `ball` into slot `index`: at `position`, on the cannon, sized by the slot, ready.
  void Place(int index, Sphere& ball, engine::Vec3 position);
  void EmptySlot(int index);

  // For slot 0 and then 1 (only slot 0 with a count of 1): a ball of another kind than
  // `kind` is removed; an empty slot gets a new ball (of `kind`, or a colour on the paths).
  void SpawnBalls(std::optional<BallType> kind = std::nullopt, std::optional<int> count = std::nullopt);
  void Shoot(engine::Vec3 touchPoint);
  // Turns the cannon (or slides it) for a shot at `touchPoint`; false when there is no
  // direction to fire in.
  bool Aim(Sphere& ball, engine::Vec3 touchPoint);
  // The radius, in world units, of a ball in slot `index`.
  float SlotRadius(int index) const;
  // The next ball sits on the cannon's right, or on its left where the right has no room
  // on the play area; its cup goes with it.
  void KeepNextSlotOnScreen();
  void ReplaceBall();
  bool ExchangeBalls();
  void LoadSpecial(ApplyUpdate self, BallType kind, std::optional<int> count);
  // A consumed shot's flight is owed until the next special load is in place.
  void OweFlight(Flight flight);
  void EndOwedFlights();
  // Runs the deferred slot change, if one is waiting.
  void RunPendingUpdate();
  void StunningDoneCo();

  bool isCannonPointerDown_ = false;
  // The frame of the last press on the cannon: a click there that is already released by
  // the shooter's update is still a swap, not a shot.
  int cannonPressFrame_ = -1;
  bool isReplacing_ = false;
  bool isExchanging_ = false;
  ApplyUpdate applyUpdate_ = nullptr;
  // Flights of consumed shots the next special load ends.
  int owedFlights_ = 0;
  engine::Ref<engine::GameObject> slider_;
  engine::Event<>::Token downToken_ = 0, upToken_ = 0;
};

}  // namespace zindra
