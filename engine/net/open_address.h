#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether an address may be handed to the system: https:// with a host, or mailto: with
// something after it (scheme case ignored), made only of the characters a URL may hold
// (no spaces, no control characters, '%' only as a full escape).
bool IsOpenableAddress(std::string_view url);

// Opens an allowed address with the desktop's handler (xdg-open, run directly with the
// address as its only argument, never through a shell) and returns without waiting for
// it. False when the address is refused or the handler cannot be started.
bool OpenAddress(std::string_view url);

// Headless runs and tests: allowed addresses are recorded instead of launched.
void SetOpenAddressRecordOnly(bool recordOnly);
const std::vector<std::string>& RecordedOpenedAddresses();
void ClearRecordedOpenedAddresses();

}  // namespace engine
