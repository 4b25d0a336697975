#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/net/address_launcher.h"

namespace engine {

namespace {

// A new tab that cannot reach back into the game's page. Browsers block tabs a page opens
// outside a click, which is then a failed opening.
EM_JS(int, OpenInNewTab, (const char* url), {
  var tab = window.open(UTF8ToString(url), '_blank');
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

AddressOpening LaunchAddress(const std::string& url) {
  if (OpenInNewTab(url.c_str())) return AddressOpening(AddressOpening::State::Opened);
  Log::Warning("the browser did not open a new tab for an address");
  return AddressOpening(AddressOpening::State::Failed);
}

}  // namespace engine
