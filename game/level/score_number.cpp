/*
 * Keeps the level's score and passes each gain to the text and the bar, counting on without them
 * if unset, until Close freezes it.
 */
#include "game/level/score_number.h"

#include <string>

#include "engine/ui/text.h"
#include "game/level/c_progress.h"

namespace zindra {

void ScoreNumber::AddScore(int value) {
  if (closed_) return;
  _number += value;
  if (text) text->text = std::to_string(_number);
  if (progress) progress->SetCurrent(progress->Current() + static_cast<float>(value));
}

void ScoreNumber::Awake() { instance = this; }

void ScoreNumber::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
