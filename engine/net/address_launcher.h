#pragma once

#include <string>

#include "engine/net/open_address.h"

namespace engine {

// Hands a checked address to the system's handler: xdg-open on the desktop, a new tab in
// the browser (at once, or on the player's next tap when the browser blocks it). Failures
// are logged; the opening reports how it went.
AddressOpening LaunchAddress(const std::string& url);

}  // namespace engine
