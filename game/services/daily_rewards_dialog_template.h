#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

// The daily-prize calendar's template, made in code and registered under this name.
inline constexpr const char* kDailyRewardsDialogTemplate = "DailyRewardsDialog";

void BuildDailyRewardsDialog(engine::GameObject& root);

}  // namespace zindra
