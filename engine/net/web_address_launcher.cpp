#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/address_launcher.h"

namespace engine {

namespace {

// Browsers open a tab for a page only while a tap or click on it is fresh: some for a few
// seconds after it, the strictest only inside its event handler. The game acts on a tap in
// its next frame, outside the handler, so a blocked tab waits this long for the player's
// next tap, whose handler opens it.
constexpr double kTapWaitMs = 5000;
// A tap that opened the waiting tab usually lands on the same button, which then asks for
// the same address again: that is the tab just opened, not another.
constexpr double kSameTapMs = 2000;

struct WaitingTab {
  std::string url;
  AddressOpening opening;
  double deadlineMs = 0;
};

struct TapOpener {
  bool listening = false;
  std::optional<WaitingTab> waiting;
  std::string openedOnTap;
  double openedOnTapAtMs = 0;
};
TapOpener& TheTapOpener() {
  static TapOpener opener;
  return opener;
}

// A new tab that cannot reach back into the game's page. window.open's own "noopener"
// would hide whether the tab opened, so the link to the page is cut here instead.
EM_JS(int, OpenInNewTab, (const char* url), {
  var tab = window.open(UTF8ToString(url), '_blank');
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

// Capturing on the window, the handler runs before the canvas's own and whatever it does.
EM_JS(void, ListenForTaps, (), {
  var onTap = function() { _zindra_open_waiting_tab(); };
  ["pointerup", "touchend", "click"].forEach(function(type) { window.addEventListener(type, onTap, true); });
});

void GiveUp(WaitingTab& tab, const char* why) {
  Log::Warning(std::string("the browser did not open a new tab for an address: ") + why);
  tab.opening.Finish(false);
}

void GiveUpIfUntapped(void*) {
  TapOpener& opener = TheTapOpener();
  if (!opener.waiting || emscripten_get_now() < opener.waiting->deadlineMs) return;
  GiveUp(*opener.waiting, "no tap came to open it");
  opener.waiting.reset();
}

}  // namespace

// Called from the page's tap handler, where the browser lets a tab open.
extern "C" EMSCRIPTEN_KEEPALIVE void zindra_open_waiting_tab() {
  TapOpener& opener = TheTapOpener();
  if (!opener.waiting) return;
  WaitingTab tab = std::move(*opener.waiting);
  opener.waiting.reset();
  if (emscripten_get_now() >= tab.deadlineMs) return GiveUp(tab, "no tap came to open it");
  if (!OpenInNewTab(tab.url.c_str())) return GiveUp(tab, "blocked");
  opener.openedOnTap = tab.url;
  opener.openedOnTapAtMs = emscripten_get_now();
  tab.opening.Finish(true);
}

AddressOpening LaunchAddress(const std::string& url) {
  TapOpener& opener = TheTapOpener();
  const double now = emscripten_get_now();
  if (url == opener.openedOnTap && now - opener.openedOnTapAtMs < kSameTapMs)
    return AddressOpening(AddressOpening::State::Opened);
  if (OpenInNewTab(url.c_str())) return AddressOpening(AddressOpening::State::Opened);

  if (!opener.listening) {
    ListenForTaps();
    opener.listening = true;
  }
  if (opener.waiting) GiveUp(*opener.waiting, "another address came after it");
  opener.waiting = WaitingTab{url, AddressOpening(AddressOpening::State::Pending), now + kTapWaitMs};
  emscripten_set_timeout(&GiveUpIfUntapped, kTapWaitMs + 1, nullptr);
  return opener.waiting->opening;
}

}  // namespace engine
