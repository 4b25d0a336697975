#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_theme.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace zindra {

class Dialog;

// Canvas sorting orders of the dialog layers, above every scene canvas: the dim, the
// dialogs over it, and the toast over both.
namespace DialogLayers {
inline constexpr int kOverlay = 900;
inline constexpr int kDialogs = 910;
inline constexpr int kToast = 950;
}  // namespace DialogLayers

// What a dialog window looks like: its panel size and its starting texts.
struct DialogLook {
  engine::Vec2 size{600, 480};
  std::string title;
  std::string message;
};

// A button of the dialog's bottom row.
struct DialogButton {
  std::string label;
  engine::ButtonStyle style = engine::ButtonStyle::Primary;
  std::function<void()> onClick;
};

// The parts of a built dialog that its template goes on to fill.
struct DialogFrame {
  engine::RectTransform* window = nullptr;  // scaled and faded by the animator
  engine::UiImage* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Text* message = nullptr;
  engine::RectTransform* content = nullptr;  // between the title and the buttons
  engine::RectTransform* buttons = nullptr;  // the bottom row
};

// Makes `root` (the template's root, already carrying `dialog`) a dialog: its own
// canvas over the dim that swallows every tap outside the window, and a centred window
// with a rounded panel, a bold title, a message and an empty content area, animated
// by AddDialogAnimator. Wires the dialog's anim, fade, title, message and content.
DialogFrame BuildDialogFrame(engine::GameObject& root, Dialog& dialog, const DialogLook& look);

// Lays the buttons out side by side, centred, in the frame's bottom row; each at least
// 88 design pixels tall.
std::vector<engine::Button*> AddDialogButtons(const DialogFrame& frame, const std::vector<DialogButton>& buttons);

// The dialog animator on a window: rest state "Idle"; the trigger "show" pops the
// window in (growing past its size and settling while it fades in), "hide" shrinks and
// fades it out within the close delay.
engine::Animator& AddDialogAnimator(engine::GameObject& window);

// The handler for a button of a dialog: calls `handler` on it while it lives.
template <class T>
std::function<void()> OnDialog(T& dialog, void (T::*handler)()) {
  engine::Ref<T> ref = &dialog;
  return [ref, handler] {
    if (T* d = ref.get()) (d->*handler)();
  };
}

}  // namespace zindra
