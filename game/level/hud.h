#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace zindra {

class CProgress;
class Compliment;

// The in-level score bar: a track that fills with the score and one star mark per star
// target, lit when the bar reaches it. Built under `parent` (a UI element), `size` in
// design pixels. It becomes the bar of the scene's score, which is made here when the
// scene has none yet (the level start then keeps it).
CProgress& AddScoreBar(engine::Scene& scene, engine::Transform& parent, engine::Vec2 size = {360, 26});

// The compliment word over the board, at `position` in world units; the level
// controller finds it through Compliment::instance.
Compliment& AddComplimentDisplay(engine::Scene& scene, engine::Vec3 position = {0, 1.5f, -1});

}  // namespace zindra
