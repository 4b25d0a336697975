/*
 * Keeps its object through scene changes and is reachable as the instance while it lives.
 */
#include "game/scene_flow/scene_persistent.h"

#include "engine/scene/game_object.h"

namespace zindra {

void DonotDestroyOnLoad::Awake() {
  instance = this;
  gameObject().SetDontDestroyOnLoad(true);
}

void DonotDestroyOnLoad::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
