/*
 * Edits the one shared list of what keeps the board busy.
 */
#include "game/core/game_state.h"

#include <algorithm>

namespace zindra {

void GameState::Init() { states = {State::Normal}; }

void GameState::Reset() {
  Init();
  pauseByItem = false;
  pauseGame = false;
}

void GameState::End(State state) {
  auto it = std::find(states.begin(), states.end(), state);
  // Only the first match goes: with two Flying entries, one EndFlying leaves IsFlying true.
  if (it != states.end()) states.erase(it);
}

bool GameState::Contains(State state) { return std::find(states.begin(), states.end(), state) != states.end(); }

}  // namespace zindra
