#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

// The promoted app's quit question: the title, a short caption, the app's picture in a
// gold frame, its line on a panel, the install button, and Stay / Quit below.
void BuildPromoteQuit(engine::GameObject& root);

}  // namespace zindra
