#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

class DialogController;

// The game scene's own dialogs, made in code and registered as engine templates under
// these names.
namespace LevelDialogTemplates {
inline constexpr const char* kPause = "PauseDialog";
inline constexpr const char* kVideoBack = "VideoBack";
inline constexpr const char* kShop = "ShopDialog";
inline constexpr const char* kComplete = "CompleteDialog";

// Registers every template above; calling it again replaces them with the same.
void Register();

// Points the controller's pause, shop, result and (for the game scene's PromoteQuit
// type) continue-offer types at the templates above.
void UseLevelDialogs(DialogController& controller);

// The builders behind Register, one per template.
void BuildPause(engine::GameObject& root);
void BuildVideoBack(engine::GameObject& root);
void BuildShop(engine::GameObject& root);
void BuildComplete(engine::GameObject& root);
}  // namespace LevelDialogTemplates

}  // namespace zindra
