/*
 * Keeps one tab's content active and its button at full colour. Start and SetCurrentTab both
 * choose an index, then leave the display to ShowCurrentTab.
 */
#include "game/ui/tab_behaviour.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/audio/sound.h"

namespace zindra {

namespace {
// A tab button not selected keeps its shape but fades back into the panel.
constexpr engine::Color kSelected = engine::Color::White();
constexpr engine::Color kSetBack{1, 1, 1, 0.45f};
}  // namespace

// If no content is active, the configured currentTab stands. Calling ShowCurrentTab directly keeps
// the opening silent.
void TabBehaviour::Start() {
  for (size_t i = 0; i < tabContents.size(); ++i) {
    if (tabContents[i] && tabContents[i]->activeSelf()) {
      currentTab = static_cast<int>(i);
      break;
    }
  }
  ShowCurrentTab();
}

void TabBehaviour::SetCurrentTab(int index) {
  // Checked before the sound and the change, so a bad index leaves the shown tab alone.
  if (index < 0 || index >= static_cast<int>(tabContents.size())) {
    engine::Log::Warning("no tab " + std::to_string(index));
    return;
  }
  if (Sound::instance) Sound::instance->PlayButton();
  currentTab = index;
  ShowCurrentTab();
}

void TabBehaviour::ShowCurrentTab() {
  for (size_t i = 0; i < tabContents.size(); ++i)
    if (tabContents[i]) tabContents[i]->SetActive(static_cast<int>(i) == currentTab);
  // Buttons have their own loop because the two lists may differ in length; empty entries are
  // skipped.
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    if (!tabButtons[i]) continue;
    if (auto* image = tabButtons[i]->GetComponent<engine::UiImage>())
      image->color = static_cast<int>(i) == currentTab ? kSelected : kSetBack;
  }
}

}  // namespace zindra
