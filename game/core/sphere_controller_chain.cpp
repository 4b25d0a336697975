// What the chain does when it changes: balls joining and leaving, matches and their
// explosions, gaps that stop or roll back, pause and backward, the path being cleared and
// the hole coming close.

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/score_number.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

namespace {

bool Uncovered(const Sphere& ball) { return ball.iceLayer <= 0 && ball.protectLayer <= 0; }

template <class List>
void EraseBall(List& list, const Sphere* sphere) {
  auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<Sphere>& r) { return r.get() == sphere; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

// --- Joining and leaving ---------------------------------------------------------------

void SphereController::Insert(Sphere& sphere, int at) {
  at = std::clamp(at, 0, Count());
  spheres.insert(spheres.begin() + at, engine::Ref<Sphere>(&sphere));
  if (Corvane::Utils::IsNormalBall(sphere))
    Add2ListTypes(sphere.type);
  else if (sphere.type == BallType::MultiColor)
    listMultiColors.emplace_back(&sphere);
  engine::Ref<SphereController> self(this);
  sphere.onDestroyed += [self](Sphere& gone) {
    if (self) self->OnSphereDestroyed(gone);
  };
}

void SphereController::OnSphereDestroyed(Sphere& sphere) {
  const int at = IndexOf(&sphere);
  // Only a ball this list holds was counted in; anything else has nothing to undo.
  if (at < 0) return;
  spheres.erase(spheres.begin() + at);
  if (Corvane::Utils::IsNormalBall(sphere))
    RemoveFromListTypes(sphere.type);
  else if (sphere.type == BallType::Pusher)
    EraseBall(listPushers, &sphere);
  else if (sphere.type == BallType::MultiColor)
    EraseBall(listMultiColors, &sphere);
  else if (sphere.type == BallType::Hidden)
    RemoveFromListTypes(sphere.hiddenType);
  if (spheres.empty() && completeSpawning) CompletePath(&sphere);
}

void SphereController::CompletePath(const Sphere* lastBall) {
  if (lastBall) GiveComplimentOnComplete(*lastBall);
  if (MainController::instance) MainController::instance->OnCompletePath(index);
}

// --- Matches ---------------------------------------------------------------------------

void SphereController::OnListSpheresChanged(Sphere& sphere, int minForExploding) {
  ArrangeSpheres(false);
  if (!GameState::IsNormal()) return;

  std::vector<Sphere*> balls;
  if (sphere.type == BallType::MultiColor) {
    if (std::optional<std::vector<Sphere*>> run = sphere.GetTheSamesOfMultiColor()) balls = std::move(*run);
  } else {
    balls = sphere.GetTheSames();
  }
  if (!balls.empty() && static_cast<int>(balls.size()) >= minForExploding && balls.front()->type != BallType::Hidden) {
    ExplodeBalls(balls);
    return;
  }
  if (sphere.type == BallType::MultiColor) return;
  // A rainbow ball that was painted over (a boss's paint, a colour shot) is a plain ball
  // now: checked as a rainbow it would start this check again, round and round for good.
  std::erase_if(listMultiColors,
                [](const engine::Ref<Sphere>& ball) { return !ball || ball->type != BallType::MultiColor; });
  // A rainbow ball may complete a run that the change made next to it.
  for (int i = static_cast<int>(listMultiColors.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(listMultiColors.size())) continue;
    if (Sphere* rainbow = listMultiColors[static_cast<size_t>(i)].get()) OnListSpheresChanged(*rainbow, 3);
  }
}

void SphereController::ExplodeBalls(const std::vector<Sphere*>& balls) {
  if (balls.empty()) return;
  Sphere* first = balls.front();
  Sphere* last = balls.back();
  // The neighbours just outside the run feel it: concealed balls show their colour, number
  // balls open, ice cracks.
  auto touch = [this](Sphere* neighbour) {
    RevealConsoShpere(neighbour);
    RevealHiddenSphere(neighbour);
    BreakIceSphere(neighbour);
  };
  if (Uncovered(*first)) touch(first->Leader());
  if (Uncovered(*last)) touch(last->Follower());

  for (Sphere* ball : balls)
    if (Uncovered(*ball)) ball->status = BallStatus::Exploding;
  // Covered balls lose one layer and stay.
  for (Sphere* ball : balls) {
    if (ball->iceLayer > 0)
      ball->BreakIce();
    else if (ball->protectLayer > 0)
      ball->BreakProtect();
    else
      ball->Explode(*ball);
  }

  if (BallShooter::instance) BallShooter::instance->UpdateBalls();
  ArrangeSpheres(true);
  const int n = static_cast<int>(balls.size());
  if (ScoreNumber::instance) ScoreNumber::instance->AddScore(13 * n * (n + 1));
  if (MainController* level = MainController::instance) {
    level->GiveCompliment(balls);
    level->SpawnRandomItem(balls);
    level->BigExplode(balls);
    level->HitBoss2(balls);
  }
  sphere_fx::Play(Sound::Others::Match);
}

void SphereController::OnBombTouchSphere(Sphere& sphere) { ExplodeBalls(sphere.GetAroundSpheres(2)); }

void SphereController::RevealHiddenSphere(Sphere* sphere) {
  if (!sphere || sphere->type != BallType::Hidden) return;
  sphere_fx::ApplyLook(*sphere, static_cast<int>(sphere->hiddenType));
  sphere->type = sphere->hiddenType;
  if (const MonoUtils* holder = sphere_fx::Holder()) sphere_fx::SpawnInFront(holder->hiddenExplosion, *sphere, true);
  sphere_fx::Play(Sound::Others::BallHidden);
}

void SphereController::RevealConsoShpere(Sphere* sphere) {
  if (!sphere || sphere->type != BallType::Conso) return;
  sphere->Open();
  if (const MonoUtils* holder = sphere_fx::Holder()) sphere_fx::SpawnInFront(holder->hiddenExplosion, *sphere, true);
}

void SphereController::BreakIceSphere(Sphere* sphere) {
  if (!sphere || sphere->iceLayer <= 0) return;
  sphere->BreakIce();
  sphere_fx::Play(Sound::Others::Bang);
}

// --- Gaps ------------------------------------------------------------------------------

void SphereController::StopGroup(Sphere& tail) {
  Sphere* head = tail.GetHead();
  head->speed = 0;
  head->OnHeadChanged();
}

void SphereController::ArrangeSpheres(bool isExploding) {
  for (int i = 0; i < Count(); ++i) {
    Sphere* tail = At(i);
    if (!tail || tail->Follower() || tail->type == BallType::Pusher) continue;
    Sphere* behind = At(i + 1);
    if (!behind) {
      if (DistanceToLast() >= Sphere::ROOM_FOR_ONE) StopGroup(*tail);
      continue;
    }
    if (tail->type == behind->type || behind->type == BallType::Pusher || behind->type == BallType::MultiColor ||
        tail->type == BallType::MultiColor) {
      Reverse(*tail, isExploding);
      return;
    }
    StopGroup(*tail);
  }
}

void SphereController::Reverse(Sphere& tail, bool isExploding) {
  GameState::BeginReversing();
  if (!isExploding) {
    DoReverse(tail);
    return;
  }
  StopGroup(tail);
  engine::Timer::Schedule(*this, 0.3f, [this, ref = engine::Ref<Sphere>(&tail)] {
    Sphere* t = ref.get();
    const bool backward = MainController::instance && MainController::instance->isBackward;
    // The roll back ends only when it meets the group behind, so it starts only while the
    // tail is still in this chain with a ball behind it; otherwise the board would stay busy.
    const int at = t ? IndexOf(t) : -1;
    if (!backward && at >= 0 && t->status == BallStatus::Moving && !t->Follower() && At(at + 1))
      DoReverse(*t);
    else
      GameState::EndReversing();
  });
}

void SphereController::DoReverse(Sphere& tail) {
  Sphere* head = tail.GetHead();
  head->speed = Sphere::REVERSE_SPEED;
  head->SetDirection(-1);
  head->OnHeadChanged();
}

// --- Pause and backward ----------------------------------------------------------------

void SphereController::StopAll() {
  for (const engine::Ref<Sphere>& ball : spheres)
    if (ball) ball->speed = 0;
}

void SphereController::Resume() {
  const WaypointPath& path = Waypoints();
  std::vector<Sphere*> heads;
  for (const engine::Ref<Sphere>& ball : spheres)
    if (ball && ball->IsHeader()) heads.push_back(ball.get());
  for (Sphere* head : heads) {
    Sphere* tail = head->GetTail();
    const bool atEntrance =
        !path.empty() && engine::Vec3::Distance(tail->transform().position(), path[0]) <= Sphere::DIAMETER;
    if (tail->type == BallType::Pusher || atEntrance) {
      head->speed = defaultSpeed;
      head->OnHeadChanged();
    }
  }
}

void SphereController::BeginBackwarding() {
  std::vector<Sphere*> heads;
  for (const engine::Ref<Sphere>& ball : spheres)
    if (ball && ball->IsHeader()) heads.push_back(ball.get());
  for (Sphere* head : heads) head->BeginBackwarding();
}

void SphereController::EndBackwarding() {
  std::vector<Sphere*> heads;
  for (const engine::Ref<Sphere>& ball : spheres)
    if (ball && ball->IsHeader() && ball->Direction() == -1) heads.push_back(ball.get());
  for (Sphere* head : heads) head->EndBackwarding();
}

// --- The path cleared, the hole close --------------------------------------------------

std::vector<engine::Vec3> SphereController::CompletionBonusPoints(engine::Vec3 position, int pathIndex) const {
  std::vector<engine::Vec3> points{position};
  const WaypointPath& path = Waypoints();
  engine::Vec3 marker = position;
  int segment = pathIndex;
  // Every 2 units, each walk starting again from the waypoint behind the point it found; on
  // a segment longer than 2 that waypoint is where the walk began, so it goes on from the
  // point itself instead.
  for (int guard = 0; guard <= 2 * path.Count() + static_cast<int>(path.Length()); ++guard) {
    int found = segment;
    std::optional<engine::Vec3> next = path.GetPosition(marker, segment, 1, 2.0f, found);
    if (!next) break;
    points.push_back(*next);
    if (found > segment) {
      segment = found;
      marker = path[found];
    } else {
      marker = *next;
    }
  }
  return points;
}

void SphereController::GiveComplimentOnComplete(const Sphere& lastExpodeSphere) {
  std::vector<engine::Vec3> points = CompletionBonusPoints(lastExpodeSphere.transform().position(),
                                                           lastExpodeSphere.pathIndex);
  if (MainController::instance)
    MainController::instance->SetCompleteTime(engine::Time::time + 1.3f + 0.2f * static_cast<float>(points.size()));
  StartRoutine(CompletionBonusRoutine(std::move(points)));
}

engine::Routine SphereController::CompletionBonusRoutine(std::vector<engine::Vec3> points) {
  for (engine::Vec3 point : points) {
    co_await engine::WaitForSeconds(0.2f);
    if (MainController::instance) MainController::instance->GiveCompliment(point, 1000);
  }
}

void SphereController::IUpdateSmokeHole() {
  if (MainController::instance) levelsound = MainController::instance->level;
  Sphere* front = At(0);
  bool danger = false;
  if (front) {
    // Two decimals, ties to even.
    iskhoangcach = static_cast<float>(std::nearbyint(static_cast<double>(front->GetDistanceToEnd()) * 100.0) / 100.0);
    danger = iskhoangcach < 2.5f;
  }
  // With no ball left nothing is in danger, so the smoke goes too.
  if (!danger) {
    if (smokeHole) engine::Destroy(*smokeHole);
    smokeHole = nullptr;
    return;
  }
  const MonoUtils* holder = MonoUtils::instance;
  const WaypointPath& path = Waypoints();
  if (!smokeHole && holder && holder->smokeHolePrefab && !path.empty()) {
    smokeHole = engine::Instantiate(holder->smokeHolePrefab, path[path.Count() - 1] + engine::Vec3(0, 0, -0.4f));
    if (smokeHole && levelsound > 10) sphere_fx::Play(Sound::Others::Warming);
  }
}

}  // namespace zindra
