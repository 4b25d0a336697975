#include "game/shooter/bound.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/progress/c_utils.h"

namespace zindra {

void Bound::FollowPlayArea(float margin) {
  followsPlayArea_ = true;
  margin_ = margin;
}

// The screen is fitted when the scene's camera wakes, after the scene was built: the edge
// is sized here, not when it is made.
void Bound::Start() {
  if (!followsPlayArea_) return;
  FitToPlayArea();
  screen_.Listen([this] { FitToPlayArea(); });
}

void Bound::OnDestroy() { screen_.Stop(); }

void Bound::FitToPlayArea() {
  if (auto* box = GetComponent<engine::BoxCollider>())
    box->size = (CUtils::PlayAreaHalfSize() + engine::Vec2{margin_, margin_}) * 2.0f;
}

void Bound::OnTriggerExit(engine::Collider& other) {
  Sphere* ball = other.GetComponent<Sphere>();
  if (!ball || ball->status != Sphere::Status::Flying) return;
  ball->MyDestroy();
  GameState::EndFlying();
}

engine::GameObject& CreateBound(engine::Scene& scene, engine::Vec2 halfSize, engine::Vec3 centre) {
  engine::GameObject& bound = scene.CreateObject("Bound");
  bound.transform().SetPosition(centre);
  bound.AddComponent<engine::BoxCollider>(halfSize * 2.0f);
  bound.AddComponent<Bound>();
  return bound;
}

}  // namespace zindra
