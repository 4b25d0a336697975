#pragma once

#include <string>
#include <string_view>

#include "engine/net/open_address.h"

namespace zindra {

// Opens a web page or a mail for the player (store page, "More games", feedback) and
// tells them with a toast when it cannot be opened: at once when the address is refused
// or no handler can start, a moment later when the handler finds nothing to open it with.
// The toast of the scene open at the time watches a handler that is still deciding, for a
// few seconds. Returns the opening, for callers that want to follow it themselves.
engine::AddressOpening OpenAddressForPlayer(std::string_view url);

// The toast's line for an address that could not be opened.
std::string CannotOpenMessage(std::string_view url);

}  // namespace zindra
