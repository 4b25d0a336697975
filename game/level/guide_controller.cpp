/*
 * Finds Guide components in the scene and shows, queries or dismisses them by kind. The lookups
 * rebuild the guides list first, so its earlier contents don't survive a call.
 */
#include "game/level/guide_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace zindra {

void GuideController::UpdateList() {
  guides.clear();
  for (Guide* guide : gameObject().scene().FindObjectsOfType<Guide>()) guides.emplace_back(guide);
}

Guide* GuideController::GetGuide(Guide::Type type) {
  UpdateList();
  for (auto& guide : guides)
    if (guide && guide->type == type) return guide.get();
  return nullptr;
}

void GuideController::Show(Guide::Type type) {
  if (Guide* guide = GetGuide(type)) guide->Show();
}

bool GuideController::PanelShowing(const Guide& guide) { return guide.content && guide.content->activeSelf(); }

bool GuideController::IsShowing() {
  UpdateList();
  for (auto& guide : guides)
    if (guide && PanelShowing(*guide)) return true;
  return false;
}

bool GuideController::IsShowing(Guide::Type type) {
  Guide* guide = GetGuide(type);
  return guide && PanelShowing(*guide);
}

// Show stops at the first match, but this dismisses every panel of the kind. With no such panel,
// nothing is stored as done.
void GuideController::Done(Guide::Type type) {
  UpdateList();
  for (auto& guide : guides)
    if (guide && guide->type == type) guide->Done();
}

void GuideController::Awake() { instance = this; }

void GuideController::OnDestroy() {
  // Another controller may have replaced this one in its Awake, and its registration must stay.
  if (instance == this) instance = nullptr;
}

}  // namespace zindra
