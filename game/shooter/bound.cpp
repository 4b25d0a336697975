#include "game/shooter/bound.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"

namespace zindra {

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
