#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/templates.h"
#include "engine/time/routine.h"
#include "game/audio/sound.h"

namespace engine {
class Collider;
class Component;
}

namespace zindra {

class MonoUtils;
class Sphere;

// Rubies for beating a boss with hearts, and the waits from its last hit to the win and
// from the win to its removal.
inline constexpr int kBeatenBossCredit = 5;
inline constexpr float kBeatenBossGemSeconds = 2.5f;
inline constexpr float kBeatenBossRemoveSeconds = 0.3f;

// Effects are made one unit toward the viewer.
inline engine::Vec3 InFrontOf(engine::Vec3 p) { return p - engine::Vec3{0, 0, 1}; }

// A boss sound, at the volume every boss plays at.
void PlayBossSound(Sound::Others sound);

// A copy of the holder's `effect` at `at`, or where its template puts it; none without a
// holder or template.
void SpawnBossEffect(engine::Template MonoUtils::*effect, std::optional<engine::Vec3> at);

// The flying ball `other` is (tagged "Sphere" too, with sphereTagOnly), taken by a boss as
// a hit: used up at once, so no other contact of the same step takes it as well. Null for
// anything else.
Sphere* TakeFlyingBall(engine::Collider& other, bool sphereTagOnly = false);
// A ball a boss took goes, breaking up where it hit.
void RemoveTakenBall(Sphere& ball);

// What beating `boss` brings, as a routine of that boss: the bonus gem at once, the
// rubies and the win kBeatenBossGemSeconds later, and the boss's removal
// kBeatenBossRemoveSeconds after that.
engine::Routine BeatenBossReward(engine::Component* boss);

}  // namespace zindra
