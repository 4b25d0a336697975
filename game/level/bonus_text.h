#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zindra {

// The floating "+bonus" over an explosion: every text on its object and children shows
// `text`, and fades with OnUpdate.
class BonusText : public engine::Component {
 public:
  std::string text;

  void Start() override;
  // Alpha of every text, their colours kept.
  void OnUpdate(float value);
  void OnAnimationComplete();
};

}  // namespace zindra
