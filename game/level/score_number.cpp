#include "game/level/score_number.h"

namespace zindra {

void ScoreNumber::AddScore(int value) { _number += value; }

void ScoreNumber::Awake() { instance = this; }

void ScoreNumber::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
