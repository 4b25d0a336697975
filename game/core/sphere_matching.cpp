/*
 * Collects groups of balls by walking the leader and follower links, without changing them.
 * GetTheSames gathers linked balls of one type, and the multicolour search builds its candidates
 * from the neighbours' runs and keeps the longest.
 */
#include <array>
#include <optional>
#include <vector>

#include "game/core/sphere.h"

namespace zindra {

std::vector<Sphere*> Sphere::GetTheSames() {
  std::vector<Sphere*> run;
  if (type == Type::Convat) return run;
  // Finds the front of the run first, so the result is ordered front to back whichever ball was
  // asked.
  Sphere* front = this;
  while (front->leader && front->leader->type == type) front = front->leader.get();
  for (Sphere* s = front; s; s = s->follower && s->follower->type == type ? s->follower.get() : nullptr)
    run.push_back(s);
  return run;
}

std::optional<std::vector<Sphere*>> Sphere::GetTheSamesOfMultiColor() {
  Sphere* L = NewLeader();
  Sphere* R = NewFollower();
  std::array<std::optional<std::vector<Sphere*>>, 5> candidates;
  auto join = [](std::vector<Sphere*> a, Sphere* middle, const std::vector<Sphere*>& b) {
    if (middle) a.push_back(middle);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  if (L && R) candidates[0] = join(L->GetTheSames(), this, R->GetTheSames());
  if (R) {
    candidates[1] = join({}, this, R->GetTheSames());
    if (Sphere* RR = R->NewFollower()) candidates[2] = std::vector<Sphere*>{this, R, RR};
  }
  if (!R && L) {
    candidates[3] = join(L->GetTheSames(), this, {});
    // Front to back like every other run.
    if (Sphere* LL = L->NewLeader()) candidates[4] = std::vector<Sphere*>{LL, L, this};
  }
  std::optional<std::vector<Sphere*>> best;
  // The strict comparison keeps the earlier candidate on a tie. With no leader and two equal
  // followers, candidates 1 and 2 both hold 3 balls, and 1 wins.
  for (auto& c : candidates)
    if (c && (!best || c->size() > best->size())) best = std::move(c);
  return best;
}

// Lists leaders nearest first, then this ball, then followers up to a pusher. A radius of 2 gives
// at most 5 balls.
std::vector<Sphere*> Sphere::GetAroundSpheres(int radius) {
  std::vector<Sphere*> around;
  Sphere* s = leader.get();
  for (int k = 0; k < radius && s; ++k, s = s->leader.get()) around.push_back(s);
  around.push_back(this);
  s = follower.get();
  for (int k = 0; k < radius && s && s->type != Type::Pusher; ++k, s = s->follower.get()) around.push_back(s);
  return around;
}

}  // namespace zindra
