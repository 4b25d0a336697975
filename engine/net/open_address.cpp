/*
 * Checks an address and then either records it or passes it to LaunchAddress. OpenAddress first
 * asks IsOpenableAddress, so a refused address is neither recorded nor launched; the recorder's
 * flag then chooses between the two paths. The answer is an AddressOpening, whose copies share one
 * atomic state that Finish may change later.
 */
#include "engine/net/open_address.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/net/address_launcher.h"
#include "engine/net/url_scheme.h"

namespace engine {

namespace {

// Far above any real link or feedback mail, far below the system's argument limit.
constexpr size_t kMaxAddressLength = 16 * 1024;

struct Recorder {
  bool recordOnly = false;
  std::vector<std::string> addresses;
};
Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// RFC 3986's unreserved and reserved characters, plus '%' checked by the caller.
bool IsUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating zero, so '\0' has to be ruled out first.
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool OnlyUrlCharacters(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlCharacter(url[i])) return false;
    // The length test comes first so the two digits are read only when they exist: in "a%2" i is
    // 1, i + 2 is 3 and the size is 3, so it is refused.
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
  }
  return true;
}

bool HasHost(std::string_view afterSlashes) {
  // The host ends at the first '/', '?' or '#': "/path" gives 0 and is refused, "a.b?x" gives 3.
  const size_t end = afterSlashes.find_first_of("/?#");
  return (end == std::string_view::npos ? afterSlashes.size() : end) > 0;
}

}  // namespace

bool IsOpenableAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxAddressLength || !OnlyUrlCharacters(url)) return false;
  if (HasScheme(url, "https")) {
    std::string_view rest = url.substr(6);
    return rest.starts_with("//") && HasHost(rest.substr(2));
  }
  if (HasScheme(url, "mailto")) return url.size() > 7;
  return false;
}

AddressOpening::AddressOpening(State state) : state_(std::make_shared<std::atomic<State>>(state)) {}

// A default-constructed opening has no shared state and reads as Failed.
AddressOpening::State AddressOpening::state() const { return state_ ? state_->load() : State::Failed; }

void AddressOpening::Finish(bool opened) {
  if (state_) state_->store(opened ? State::Opened : State::Failed);
}

AddressOpening OpenAddress(std::string_view url) {
  if (!IsOpenableAddress(url)) {
    Log::Warning("refused to open an address that is not a well-formed https or mailto address");
    return AddressOpening(AddressOpening::State::Failed);
  }
  if (TheRecorder().recordOnly) {
    TheRecorder().addresses.emplace_back(url);
    return AddressOpening(AddressOpening::State::Opened);
  }
  return LaunchAddress(std::string(url));
}

void SetOpenAddressRecordOnly(bool recordOnly) { TheRecorder().recordOnly = recordOnly; }
const std::vector<std::string>& RecordedOpenedAddresses() { return TheRecorder().addresses; }
void ClearRecordedOpenedAddresses() { TheRecorder().addresses.clear(); }

}  // namespace engine
