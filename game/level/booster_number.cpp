/*
 * Writes the owned count into a text at Start and again on each change event that carries its own
 * boosterID. The subscription lasts from Start to OnDestroy.
 */
#include "game/level/booster_number.h"

#include <string>

#include "engine/ui/text.h"
#include "game/progress/corvane_utils.h"

namespace zindra {

void BoosterNumber::Start() {
  if (!text) text = GetComponent<engine::Text>();
  engine::Ref<BoosterNumber> self = this;
  changedToken_ = Corvane::UtilsProgress::onBoosterNumberChanged.Subscribe([self](int id) {
    if (self && id == self->boosterID) self->Show();
  });
  // The event tells of later changes only, so the count at the start is read here.
  Show();
}

void BoosterNumber::OnDestroy() {
  Corvane::UtilsProgress::onBoosterNumberChanged.Unsubscribe(changedToken_);
  changedToken_ = 0;
}

void BoosterNumber::Show() {
  if (text) text->text = std::to_string(Corvane::UtilsProgress::GetBoosterNumber(boosterID));
}

}  // namespace zindra
