#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace zindra {

// The effect templates (explosions, cover breaks, hits, the smoke over a hole) and the
// small particle attachments other templates carry.
void RegisterEffectTemplates();

void AddFuseSparks(engine::GameObject& spark);
void AddFallingTrail(engine::GameObject& bomb);
void AddTraceTrail(engine::GameObject& trail);
void AddGemSparkle(engine::GameObject& gem);
void AddShotTrail(engine::GameObject& trail, engine::Color colour);

}  // namespace zindra
