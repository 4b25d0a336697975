#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether an address may be handed to the system: https:// with a host, or mailto: with
// something after it (scheme case ignored), made only of the characters a URL may hold
// (no spaces, no control characters, '%' only as a full escape).
bool IsOpenableAddress(std::string_view url);

// What became of an address handed to the system, shared by copies. The desktop's
// handler reports only when it exits (it may stay until the page it opened is closed); a
// tab the browser blocked waits for the player's next tap. So the state is read later,
// from any thread.
class AddressOpening {
 public:
  enum class State { Pending, Opened, Failed };

  AddressOpening() = default;
  explicit AddressOpening(State state);

  State state() const;
  // Called by the thread that waits for the handler.
  void Finish(bool opened);

 private:
  std::shared_ptr<std::atomic<State>> state_;
};

// Opens an allowed address with the desktop's handler (xdg-open, run directly with the
// address as its only argument, never through a shell) and returns without waiting for
// it. Failed at once when the address is refused or the handler cannot be started;
// Failed later when the handler exits with an error (no browser or mail program).
AddressOpening OpenAddress(std::string_view url);

// Headless runs and tests: allowed addresses are recorded instead of launched.
void SetOpenAddressRecordOnly(bool recordOnly);
const std::vector<std::string>& RecordedOpenedAddresses();
void ClearRecordedOpenedAddresses();

}  // namespace engine
