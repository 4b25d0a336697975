#pragma once

#include "game/services/ad_network.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace zindra {

// The house banner's strip: a small card across the top (or the bottom) of the screen,
// under the dialogs, that points the player to the map's daily prizes. Kept through
// scene loads; shown and hidden by whoever made it.
engine::GameObject& BuildHouseBanner(engine::Scene& scene, BannerPosition position);

}  // namespace zindra
