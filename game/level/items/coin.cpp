/*
 * Destroys the coin's object when its movement reports completion.
 */
#include "game/level/items/coin.h"

#include "engine/engine.h"

namespace zindra {

void Coin::OnMoveComplete() { engine::Destroy(gameObject()); }

}  // namespace zindra
