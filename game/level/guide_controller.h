#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/level/guide.h"

namespace zindra {

// Finds the scene's hint panels and shows or dismisses them by kind. Every query looks
// the panels up afresh, so panels made or switched off since are taken into account.
class GuideController : public engine::Component {
 public:
  static inline GuideController* instance = nullptr;

  std::vector<engine::Ref<Guide>> guides;

  // The guides on active objects of the scene.
  void UpdateList();
  // The first guide of that kind, or null.
  Guide* GetGuide(Guide::Type type);
  // Nothing happens when the scene has no panel of that kind.
  void Show(Guide::Type type);
  bool IsShowing();
  bool IsShowing(Guide::Type type);
  void Done(Guide::Type type);

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool PanelShowing(const Guide& guide);
};

}  // namespace zindra
