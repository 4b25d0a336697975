#pragma once

namespace zindra {

// Registers the templates the scenes copy: the services object that survives scene
// changes ("DonotDestroyOnLoad": screen fader, music, sound, job worker), the picture
// shown while the splash screen's transition loads ("Loading Image"), and the glow on
// the map's unlocked level ("MapStarEffect"). Calling it again registers the same.
void RegisterSceneTemplates();

}  // namespace zindra
