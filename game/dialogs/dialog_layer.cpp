/*
 * Assembles the dialog objects of one scene and hands back plain pointers to the components on
 * them. The controller comes first and gets its generic template names, then the dim is built in
 * code, and the toast is made from its registered template.
 */
#include "game/dialogs/dialog_layer.h"

#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/dialogs/dialog_canvas_fit.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_frame.h"
#include "game/dialogs/dialog_overlay.h"
#include "game/dialogs/dialog_templates.h"
#include "game/dialogs/toast.h"

namespace zindra {

DialogLayer MakeDialogLayer(engine::Scene& scene) {
  DialogLayer layer;
  layer.controller = &scene.CreateObject("DialogController").AddComponent<DialogController>();
  DialogTemplates::UseGenericDialogs(*layer.controller);

  engine::GameObject& dim = scene.CreateObject("DialogOverlay");
  dim.AddComponent<engine::Canvas>().sortingOrder = DialogLayers::kOverlay;
  dim.AddComponent<DialogCanvasFit>();
  // On the canvas's own object, the image covers the whole screen.
  dim.AddComponent<engine::UiImage>().color = engine::UiTheme::kDim;
  // Added after the image and its colour, because DialogOverlay::Awake looks for the image on this
  // object and takes its alpha as the full dim.
  layer.overlay = &dim.AddComponent<DialogOverlay>();

  // When the template yields no object, layer.toast stays null, so users of the layer must check
  // it.
  if (engine::GameObject* toast = engine::Templates::Instantiate(scene, DialogTemplates::kToast))
    layer.toast = toast->GetComponent<Toast>();
  return layer;
}

}  // namespace zindra
