#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
}

namespace zindra {

// Tabs: one button and one content object per tab; only the current tab's content is
// active, and its button looks selected while the others look set back.
class TabBehaviour : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> tabButtons;
  std::vector<engine::Ref<engine::GameObject>> tabContents;
  int currentTab = 0;

  // Plays the button sound and shows tab `index` alone; an index without a tab is
  // logged and changes nothing.
  void SetCurrentTab(int index);

  // The current tab becomes the first one whose content is active.
  void Start() override;

 private:
  void ShowCurrentTab();
};

}  // namespace zindra
