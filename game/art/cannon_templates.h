#pragma once

// The cannon as a template: the working rig of the shooter (game/shooter/cannon_rig.h)
// dressed as a bronze lotus turret. Instantiate it once per game scene; the shooter on it
// becomes BallShooter::instance.

namespace zindra {

namespace names {
inline constexpr const char* kCannon = "Cannon";
}

// Registers the "Cannon" template (listed with the game's templates); calling it again
// registers the same builder again.
void RegisterCannonTemplates();

}  // namespace zindra
