#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zindra {

class DialogController;

// The controller of the start scene: seals stored values from the first moment, records
// the build's version texts, and asks whether to quit (offering a promoted app when one is
// ready) when the back key goes down with no dialog open.
class FirstSceneController : public engine::Component {
 public:
  static inline FirstSceneController* instance = nullptr;

  void OnBackKey();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<DialogController> dialogs_;
  engine::Event<>::Token backToken_ = 0;
};

}  // namespace zindra
