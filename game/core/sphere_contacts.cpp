/*
 * Decides what happens when a ball touches something. The trigger callbacks sort contacts by tag:
 * other balls go to OnSphereContact, shields to OnShieldContact and the rest to
 * OnProjectileContact. A shot that hits a chain is used up, lost, let through or inserted;
 * insertion picks a slot, puts the ball into the chain's list and pushes the group ahead to open
 * room. Groups that meet are relinked under one head. Branches that consume a shot also end its
 * flight in GameState, except that a collected item leaves this to its own task.
 */
#include <cstddef>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/bosses/flower_shots.h"
#include "game/bosses/khien_ball.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/level/items/item.h"
#include "game/level/mono_utils.h"

namespace zindra {

using engine::Vec3;
using Others = Sound::Others;

namespace {

// The delay before a spent projectile is destroyed.
constexpr float kProjectileLinger = 0.05f;
// Thunder hits freeze nothing until this many have landed, and the count starts over after
// the last one.
constexpr int kThunderFirstFreeze = 15;
constexpr int kThunderLastFreeze = 30;

bool IsCreatureOrNumber(BallType t) { return t == BallType::Convat || t == BallType::Conso; }

// Takes a member pointer so that callers can name an effect without testing for a holder; with no
// holder the result is null and nothing is spawned.
const engine::Template* Pick(const MonoUtils* holder, engine::Template MonoUtils::*field) {
  return holder ? &(holder->*field) : nullptr;
}

void SpawnAt(engine::Template MonoUtils::*field, Vec3 position) {
  if (const engine::Template* t = Pick(sphere_fx::Holder(), field)) sphere_fx::Spawn(*t, position);
}

void SpawnInFrontOf(engine::Template MonoUtils::*field, const Sphere& ball, bool follow) {
  if (const engine::Template* t = Pick(sphere_fx::Holder(), field)) sphere_fx::SpawnInFront(*t, ball, follow);
}

}  // namespace

InsertSide ChooseInsertSide(Vec3 shot, Vec3 flyingDirection, Vec3 front, Vec3 back) {
  const Vec3 toFront = front - shot;
  const Vec3 toBack = back - shot;
  const float dF = toFront.SqrMagnitude();
  const float dB = toBack.SqrMagnitude();
  const float aF = Vec3::Angle(flyingDirection, toFront);
  const float aB = Vec3::Angle(flyingDirection, toBack);
  // With squared distances 1.0 to the front and 1.4 to the back, the front is nearer, but 1.0 >
  // 1.4 / 1.5 makes it a near tie. The back then wins if its angle is small enough, say 30 degrees
  // against 60, since 30 < 40. Equal distances and angles give Back.
  if (dF < dB) return dF > dB / 1.5f && aB < aF / 1.5f ? InsertSide::Back : InsertSide::Front;
  return dB > dF / 1.5f && aF < aB / 1.5f ? InsertSide::Front : InsertSide::Back;
}

void Sphere::OnTriggerEnter(engine::Collider& other) {
  if (status == Status::Destroyed) return;
  if (other.CompareTag("Sphere")) {
    if (Sphere* o = other.GetComponent<Sphere>(); o && o != this && o->status != Status::Destroyed)
      OnSphereContact(*o);
    return;
  }
  if (other.CompareTag("Shield")) {
    OnShieldContact(other);
    return;
  }
  OnProjectileContact(other);
}

void Sphere::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Sphere")) {
    Sphere* o = other.GetComponent<Sphere>();
    // Cleared only in flight: once the shot has been inserted, the link is no longer touched here.
    if (status == Status::Flying && o && o->type == Type::Pusher) touchedPusher.Reset();
    return;
  }
  // A shot that leaves a boss's ring is swallowed by it.
  if (other.CompareTag("ProtectRing") && status == Status::Flying) {
    GameState::EndFlying();
    DestroyShadow();
    // MyDestroy shrinks an exploding ball away instead of removing it at once, so the status has
    // to be set first.
    status = Status::Exploding;
    MyDestroy();
    SpawnAt(&MonoUtils::sphereExplosion, transform().position());
  }
}

void Sphere::OnSphereContact(Sphere& o) {
  if (status == Status::Flying && o.status == Status::Moving) {
    OnShotHitsChain(o);
  } else if (status == Status::Moving && IsHeader() && o.status == Status::Moving && GetNext() == &o) {
    OnHeadMeetsGroupAhead(o);
  } else if (status == Status::Joining && (!InChain(jointLeader) || !InChain(jointFollower))) {
    OnJoinerTouches(o);
  }
}

void Sphere::LoseShot() {
  GameState::EndFlying();
  DestroyShadow();
  Explode(*this);
}

void Sphere::OnShotHitsChain(Sphere& o) {
  // The trace marker is in no chain; shots pass it by.
  if (o.type == Type::Trace || !o.controller) return;
  // Straight-line distance from the entrance. This test comes before the shot takes a controller
  // or breaks ice, so a shot lost here leaves the chain as it was.
  if (o.GetDistanceToBegin() <= ENTRANCE_GUARD) {
    LoseShot();
    return;
  }
  // The shot has no path of its own; InsertNextTo needs this controller for its list and for
  // GetPosition.
  controller = o.controller;
  SphereController& chain = *controller;
  // Runs before the shot's kind is looked at, so even a shot that goes on to fly past breaks ice.
  if (o.iceLayer > 0) o.BreakIce();
  if (o.type == Type::Pusher) {
    // The flight is not ended: the shot passes through, and InsertNextTo uses the remembered
    // pusher if the shot then hits the head behind it.
    touchedPusher = &o;
    return;
  }

  // The shot's own kind is tested before the touched ball's, so a Color or Bomb shot acts as such
  // even on a number or creature. Color repaints up to five balls: two ahead, the touched one and
  // two behind.
  if (type == Type::Color) {
    MyDestroy();
    for (Sphere* s : o.GetAroundSpheres(2)) {
      if (IsCreatureOrNumber(s->type)) continue;
      sphere_fx::ApplyLook(*s, colorIndex);
      SphereController::ChangeSphereType(*s, static_cast<Type>(colorIndex));
      SpawnInFrontOf(&MonoUtils::colorExplosion, *s, true);
    }
    GameState::EndFlying();
    chain.ArrangeSpheres(false);
    sphere_fx::Play(Others::ChangeColor);
  } else if (type == Type::Bomb) {
    GameState::EndFlying();
    SpawnInFrontOf(&MonoUtils::bombExplosion, o, false);
    MyDestroy();
    chain.OnBombTouchSphere(o);
    sphere_fx::Play(Others::Explosion);
  } else if (o.type == Type::Conso) {
    // The first hit asks the number to open; a hit while it is already open removes the ball as
    // well.
    o.So = true;
    Explode2();
    SpawnInFrontOf(&MonoUtils::colorExplosion, o, false);
    sphere_fx::Play(Others::Explosion);
    if (o.Isso) o.MyDestroy();
    GameState::EndFlying();
    chain.ArrangeSpheres(false);
  } else if (o.type == Type::Convat) {
    MyDestroy();
    o.MyDestroy();
    SpawnInFrontOf(&MonoUtils::colorExplosion, o, false);
    sphere_fx::Play(Others::Explosion);
    GameState::EndFlying();
  } else if (type == Type::BanhSet) {
    MyDestroy();
    for (Sphere* s : o.GetAroundSpheres(2)) {
      // Each ball in reach gives up one thing: ice if it has any, else its protect cover, else the
      // ball itself.
      if (s->iceLayer > 0)
        s->BreakIce();
      else if (s->protectLayer > 0)
        s->BreakProtect();
      else
        s->MyDestroy();
      SpawnInFrontOf(&MonoUtils::colorExplosion, *s, true);
    }
    GameState::EndFlying();
    chain.ArrangeSpheres(false);
    sphere_fx::Play(Others::ChangeColor);
  } else if (GameState::IsFlying() && GameState::states.size() == 2) {
    // Only a shot that is the board's one activity goes in; otherwise it flies on.
    InsertNextTo(o);
  }
}

void Sphere::InsertNextTo(Sphere& o) {
  SphereController& chain = *controller;
  sphere_fx::Play(Others::Hit);
  GameState::EndFlying();
  BeginJoining();

  // Receives the segments of the two candidate slots, which are not needed; this ball's own
  // pathIndex stays untouched.
  int scratch = 0;
  std::optional<Vec3> front = GetPosition(o, +1, DIAMETER, scratch);
  std::optional<Vec3> back = GetPosition(o, -1, DIAMETER, scratch);
  // A walk that leaves the path has no result. Both slots are then placed on a straight line
  // through the touched ball, so that they stay comparable; on top of its waypoint, both fall on
  // the ball itself.
  if (!front || !back) {
    const Vec3 at = o.transform().position();
    const Vec3 toward = o.Destination() - at;
    const Vec3 u = toward.Magnitude() < 1e-5f ? Vec3{} : toward.Normalized();
    front = at + u * DIAMETER;
    back = at - u * DIAMETER;
  }

  // The list runs front to back, so taking o's index puts the shot ahead of it. With o at 4, Front
  // inserts at 4 and Back at 5.
  const int oIndex = chain.IndexOf(&o);
  int index;
  if (ChooseInsertSide(transform().position(), flyingDirection, *front, *back) == InsertSide::Front) {
    jointLeader = o.leader;
    jointFollower = &o;
    index = oIndex;
  } else {
    jointLeader = &o;
    jointFollower = o.follower;
    index = oIndex + 1;
  }
  // Must come before the pusher test below, which compares list positions with this ball's own.
  chain.Insert(*this, index);
  beginJointTime = engine::Time::time;

  // A shot that passed through a pusher into the head behind it takes the pusher's place.
  // Only the pusher right ahead of the slot qualifies: any other is not this slot's business.
  Sphere* pusher = InChain(touchedPusher);
  const int pusherIndex = pusher ? chain.IndexOf(pusher) : -1;
  // The test for pusherIndex >= 0 is needed: with this ball at index 0 and no pusher, both sides
  // of the equality would be -1 and a null pusher would be used.
  if (!InChain(jointLeader) && pusherIndex >= 0 && pusherIndex == chain.IndexOf(this) - 1) {
    pusher->Explode(*this);
    // Read after Explode, so this relies on a removed ball keeping its own leader link.
    jointLeader = pusher->leader;
  }
  PushHeadToJoin();
}

void Sphere::OnHeadMeetsGroupAhead(Sphere& o) {
  SphereController* chain = controller.get();
  if (o.type != Type::Pusher) {
    // Opposite directions mean one group was rolling back. This is read first because CopyArgs and
    // OnHeadChanged below make the directions equal.
    const bool wasRollingBack = o.direction != direction;
    SetLeader(&o);
    // After the link, the head of the group ahead leads both groups. It takes this ball's speed
    // and direction, and OnHeadChanged passes them down the joined group.
    Sphere* head = o.GetHead();
    head->CopyArgs(*this);
    head->OnHeadChanged();
    if (wasRollingBack) {
      GameState::EndReversing();
      // Only a roll back that closes a gap reports the seam to the chain. A MultiColor ball on the
      // far side is reported in place of this one.
      if (chain) chain->OnListSpheresChanged(o.type == Type::MultiColor ? o : *this, 3);
    }
    return;
  }
  // The pusher goes and this group joins the balls it was pushing. A pusher alone leaves
  // nothing to join: the group ahead of it is across a gap.
  Sphere* ahead = InChain(o.leader);
  // Taken before the pusher explodes; with no ball ahead of it there is no roll back to end.
  const bool wasRollingBack = ahead && ahead->direction != direction;
  o.Explode(*this);
  if (ahead) {
    SetLeader(ahead);
    Sphere* head = ahead->GetHead();
    head->CopyArgs(*this);
    head->OnHeadChanged();
  }
  if (wasRollingBack) {
    GameState::EndReversing();
    if (chain) chain->OnListSpheresChanged(*this, 3);
  }
}

// Fills a side of the slot that was open at insertion. Only the direct list neighbour is accepted,
// so touching a ball further along changes nothing.
void Sphere::OnJoinerTouches(Sphere& o) {
  SphereController* chain = controller.get();
  if (!chain) return;
  const int i = chain->IndexOf(this);
  if (i < 0) return;
  if (!InChain(jointLeader) && chain->At(i - 1) == &o) {
    if (o.type == Type::Pusher) {
      o.Explode(*this);
      jointLeader = o.leader;
    } else {
      jointLeader = &o;
    }
    // The leader has just become known, so the group ahead must now be pushed. A new follower
    // needs no push and is only recorded.
    PushHeadToJoin();
  } else if (!InChain(jointFollower) && chain->At(i + 1) == &o) {
    jointFollower = &o;
  }
}

void Sphere::OnProjectileContact(engine::Collider& other) {
  const bool normal = Corvane::Utils::IsNormalBall(type);
  const bool moving = status == Status::Moving;
  if (other.CompareTag("Item")) {
    // A pick-up takes the shot whichever side of the contact is told first, and its task
    // ends the shot's flight; ending it here as well would end another shot's.
    if (status != Status::Flying) return;
    if (Item* item = other.GetComponent<Item>())
      item->Collect(*this);
    else
      LoseShot();
  } else if (other.CompareTag("Key")) {
    // The touched shot's own state: another flower shot may lie armed elsewhere.
    if (status == Status::Flying && IsArmedFlowerShot(other.gameObject())) LoseShot();
  } else if (other.CompareTag("VatChan")) {
    // A shown obstacle (a hidden one has no contacts) stops a shot dead.
    if (status == Status::Flying) {
      sphere_fx::Play(Others::Vatcan);
      LoseShot();
    }
  } else if (other.CompareTag("Boss3Fire")) {
    // Ice and protect covers exclude each other here. Protect goes on a ball with 0 or 1 layers,
    // and ice below on one with up to 2.
    if (moving && iceLayer == 0 && protectLayer <= 1 && normal) {
      // The projectile lingers before it is destroyed; with its collider off it cannot mark a
      // second ball meanwhile.
      other.SetEnabled(false);
      engine::Destroy(other.gameObject(), kProjectileLinger);
      SpawnAt(&MonoUtils::boss3FireHit, transform().position());
      AddLayer(false);
    }
  } else if (other.CompareTag("IceFire")) {
    if (moving && protectLayer == 0 && iceLayer <= 2 && normal) {
      other.SetEnabled(false);
      engine::Destroy(other.gameObject(), kProjectileLinger);
      SpawnAt(&MonoUtils::boss3FireHit, transform().position());
      AddLayer(true);
    }
  } else if (other.CompareTag("BallAn")) {
    if (moving && protectLayer == 0 && iceLayer == 0 && normal) {
      engine::Destroy(other.gameObject(), kProjectileLinger);
      // Concealed, the ball keeps its colour underneath and stays counted by it, as a
      // spawned hidden ball does; revealing it brings that colour back.
      sphere_fx::ApplyLook(*this, 5);
      // The true colour must be saved before type is overwritten.
      hiddenType = type;
      type = Type::Hidden;
    }
  } else if (other.CompareTag("thunder")) {
    // Pushers and the trace marker carry no covers, so thunder leaves them alone.
    const bool freezable = type != Type::Hidden && type != Type::Black && !IsCreatureOrNumber(type) &&
                           type != Type::Pusher && type != Type::Trace;
    if (moving && iceLayer == 0 && protectLayer == 0 && freezable) {
      // The count is shared by all balls and grows only on hits that could freeze. Hits 1 to 14
      // just count, 15 to 30 each add ice, and the 30th resets the count, so the next hit is
      // number 1.
      soluongbang += 1;
      if (soluongbang >= kThunderFirstFreeze) {
        SpawnAt(&MonoUtils::boss3FireHit, transform().position());
        AddLayer(true);
        if (soluongbang >= kThunderLastFreeze) soluongbang = 0;
      }
    }
  }
}

void Sphere::OnShieldContact(engine::Collider& other) {
  if (status != Status::Flying) return;
  auto* shield = other.GetComponent<KhienBall>();
  if (!shield) return;
  const auto s = shield->type;
  // Colours match by enum number, so the shot must be a normal ball first; otherwise a special
  // type could match by its number alone.
  const bool sameColour = Corvane::Utils::IsNormalBall(type) && static_cast<int>(type) == static_cast<int>(s);
  // A broken shield falls to any shot, a whole one only to its own colour. Another colour breaks
  // it, so the next shot removes it.
  if (s == KhienBall::Type::ShieldBroken || sameColour) {
    GameState::EndFlying();
    sphere_fx::Play(Others::Match);
    DestroyShadow();
    Explode(*this);
    SpawnAt(&MonoUtils::effectShield, transform().position());
    engine::Destroy(other.gameObject());
    return;
  }
  // The copy s still holds the shield's old type, which picks the broken sprite for that colour. A
  // type outside the list keeps its sprite but is still marked broken.
  if (const MonoUtils* holder = sphere_fx::Holder(); holder && static_cast<size_t>(s) < holder->BrokenShield.size())
    if (auto* renderer = other.gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
      renderer->sprite = holder->BrokenShield[static_cast<size_t>(s)];
  shield->type = KhienBall::Type::ShieldBroken;
  SpawnAt(&MonoUtils::effectShield, transform().position());
  sphere_fx::Play(Others::ChangeColor);
  GameState::EndFlying();
  DestroyShadow();
  Explode(*this);
}

}  // namespace zindra
