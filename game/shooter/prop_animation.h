#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace zindra {

// Plays `name` on track 0 of the skeletal animation of `obj` (looping when `loop`) with
// `idle` queued looping after it, unless `name` is playing already. Nothing happens to an
// object without one.
void PlayWithIdleAfter(engine::GameObject& obj, const std::string& name, bool loop, const std::string& idle);

}  // namespace zindra
