#pragma once

#include "engine/ui/ui_sprite.h"

namespace engine {
class Image;
}

namespace zindra {

// The level map's own pictures (the level stones, the glow of the current level, the
// icons of its buttons), packed in one texture. Their places are fixed at once; the
// pixels are painted on a worker from the first PaintIfNeeded while a renderer exists
// (later calls put them in once done), so headless runs and tests never pay for
// painting and opening the map never waits for it.
namespace MapArt {
const engine::UiSprite& Stone();
const engine::UiSprite& StoneLocked();
const engine::UiSprite& Halo();
const engine::UiSprite& Sparkle();
const engine::UiSprite& Ruby();
const engine::UiSprite& Envelope();
const engine::UiSprite& MoreGames();
const engine::UiSprite& Plus();

void PaintIfNeeded();
bool painted();
// Paints the whole sheet into the painted pictures without a renderer, for the build to
// ship: at once where PaintJob::synchronous holds, as it does in the build's tool.
void KeepPainted();
// One picture by its atlas name ("stone", "halo", ...), painted on its own, to look at.
engine::Image Paint(const char* name);
}  // namespace MapArt

}  // namespace zindra
