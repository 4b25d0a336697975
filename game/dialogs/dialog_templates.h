#pragma once

#include <string>

namespace zindra {

class DialogController;

// The generic dialogs, made in code and registered as engine templates under these
// names. A scene's controller names the templates it uses per dialog type.
namespace DialogTemplates {
inline constexpr const char* kQuitGame = "QuitGameDialog";
inline constexpr const char* kYesNo = "YesNoDialog";
inline constexpr const char* kOk = "OkDialog";
inline constexpr const char* kRate = "RateDialog";
// The start scene's quit question with a promoted app; the game scene gives its
// PromoteQuit type to the continue offer instead.
inline constexpr const char* kPromoteQuit = "PromoteQuitDialog";
inline constexpr const char* kToast = "Toast";

// Registers every template above; calling it again replaces them with the same.
void Register();

// Points the controller's quit, yes/no, ok and rate types at the templates above.
void UseGenericDialogs(DialogController& controller);
}  // namespace DialogTemplates

}  // namespace zindra
