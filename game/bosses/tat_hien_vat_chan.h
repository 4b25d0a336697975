#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace zindra {

// An obstacle switched off and on: hidden from the first frame, then for as long as it
// exists shown after `a` seconds for `b` seconds, hidden again, and so on. While shown it
// takes every shot that touches it (tag "VatChan").
class TatHienVatChan : public engine::Component {
 public:
  // Seconds hidden, then seconds shown.
  int32_t a = 3;
  int32_t b = 3;
  engine::Ref<engine::GameObject> VatChan;

  void Start() override;

 private:
  engine::Routine Blink();
  void Show(bool shown);
};

}  // namespace zindra
