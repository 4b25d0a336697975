/*
 * Shows one word of praise at a time, as a picture, a text or both, and decides which praise and
 * bonus a hit earns. ComplimentFor only maps its two numbers to an award; DoTask does the showing
 * and uses showing_ to keep one compliment from cutting into another.
 */
#include "game/level/compliment.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/timer.h"
#include "engine/tween/tween.h"

namespace zindra {

void Compliment::Awake() { instance = this; }

void Compliment::OnDestroy() {
  if (instance == this) instance = nullptr;
}

const char* Compliment::Word(Type type) {
  switch (type) {
    case Type::Threehit: return "Three hits!";
    case Type::Fourhit: return "Four hits!";
    case Type::GoodJob: return "Good job!";
    case Type::Great: return "Great!";
    case Type::Welldone: return "Well done!";
    case Type::Excellent: return "Excellent!";
    case Type::Awesome: return "Awesome!";
  }
  return "";
}

void Compliment::DoTask(Type type) {
  // A compliment asked for while another is on show is dropped, not queued.
  if (showing_) return;
  showing_ = true;
  lastShown = type;
  // The enum's value is the index, so `sprites` must follow the order of Type.
  const auto index = static_cast<size_t>(type);
  if (sRenderer && index < sprites.size()) sRenderer->sprite = sprites[index];
  if (label) label->text = Word(type);
  gameObject().SetActive(true);
  transform().SetLocalScale({0.3f, 0.3f, 1});
  engine::Tween::ScaleTo(gameObject(), {1, 1, 1}, {.time = 0.3f, .easeType = engine::EaseType::easeOutBack});
  // Only the picture and the word are cleared afterwards; the object itself stays active.
  engine::Timer::Schedule(*this, showSeconds, [this] {
    showing_ = false;
    if (sRenderer) sRenderer->sprite = {};
    if (label) label->text.clear();
  });
}

// Checks run from 5 upwards and the first match wins, for either number. Counts of 3 and 4 matter
// only in `c` and carry no bonus: n = 3 with c = 4 gives Fourhit and 0, while n = 4 with c = 1
// gives the default award.
ComplimentAward ComplimentFor(int n, int c) {
  using T = Compliment::Type;
  if (n == 5 || c == 5) return {T::GoodJob, 500};
  if (n == 6 || c == 6) return {T::Welldone, 1000};
  if (n == 7 || c == 7) return {T::Great, 2000};
  if (n == 8 || c == 8) return {T::Excellent, 4000};
  if (n >= 9 || c >= 9) return {T::Awesome, 8000};
  if (c == 4) return {T::Fourhit, 0};
  if (c == 3) return {T::Threehit, 0};
  return {};
}

}  // namespace zindra
