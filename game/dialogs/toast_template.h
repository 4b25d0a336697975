#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

// The toast: its own canvas over the dialogs with, hidden at first, a dark rounded
// panel low on the screen holding a white message. It never catches the pointer.
void BuildToast(engine::GameObject& root);

}  // namespace zindra
