#include "game/ui/address_opener.h"

#include "engine/net/open_address.h"
#include "engine/net/url_scheme.h"
#include "engine/core/log.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "game/dialogs/toast.h"

namespace zindra {

namespace {

constexpr float kMessageSeconds = 2.5f;
// Quick taps on a button whose address cannot be opened each fail: one line tells it.
constexpr const char* kCannotOpenTopic = "address not opened";
// Without a desktop, xdg-open waits for the browser it started: a handler still running
// this long after the tap has opened the address, and how it ends later says nothing of it.
constexpr float kVerdictSeconds = 10;

void TellCannotOpen(std::string_view url) {
  if (Toast::instance) Toast::instance->ShowLatest(kCannotOpenTopic, CannotOpenMessage(url), kMessageSeconds);
}

engine::Routine WatchOpening(engine::AddressOpening opening, std::string url) {
  const float giveUpAt = engine::Time::unscaledTime + kVerdictSeconds;
  auto decided = [opening, giveUpAt] {
    return opening.state() != engine::AddressOpening::State::Pending || engine::Time::unscaledTime >= giveUpAt;
  };
  co_await engine::WaitUntil(decided);
  if (opening.state() != engine::AddressOpening::State::Failed) co_return;
  engine::Log::Warning("an address could not be opened (no program or tab for it, or it failed)");
  TellCannotOpen(url);
}

}  // namespace

std::string CannotOpenMessage(std::string_view url) {
  if (engine::HasScheme(url, "mailto")) return "No mail program could be opened.";
  return "The page could not be opened.";
}

engine::AddressOpening OpenAddressForPlayer(std::string_view url) {
  engine::AddressOpening opening = engine::OpenAddress(url);
  switch (opening.state()) {
    case engine::AddressOpening::State::Opened:
      break;
    case engine::AddressOpening::State::Failed:
      TellCannotOpen(url);
      break;
    case engine::AddressOpening::State::Pending:
      if (Toast::instance) Toast::instance->StartRoutine(WatchOpening(opening, std::string(url)));
      break;
  }
  return opening;
}

}  // namespace zindra
