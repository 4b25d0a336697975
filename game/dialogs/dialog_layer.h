#pragma once

namespace engine {
class Scene;
}

namespace zindra {

class DialogController;
class DialogOverlay;
class Toast;

// What a scene needs for dialogs: the controller (with the generic dialogs as its
// templates; the scene adds its own types), the dim under the dialogs and the toast.
struct DialogLayer {
  DialogController* controller = nullptr;
  DialogOverlay* overlay = nullptr;
  Toast* toast = nullptr;
};

// Builds the layer into the scene; the dialog templates must have been registered
// (DialogTemplates::Register).
DialogLayer MakeDialogLayer(engine::Scene& scene);

}  // namespace zindra
