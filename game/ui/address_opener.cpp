#include "game/ui/address_opener.h"

#include "engine/net/open_address.h"
#include "engine/net/url_scheme.h"
#include "engine/time/routine.h"
#include "game/dialogs/toast.h"

namespace zindra {

namespace {

constexpr float kMessageSeconds = 2.5f;
// Quick taps on a button whose address cannot be opened each fail: one line tells it.
constexpr const char* kCannotOpenTopic = "address not opened";

void TellCannotOpen(std::string_view url) {
  if (Toast::instance) Toast::instance->ShowLatest(kCannotOpenTopic, CannotOpenMessage(url), kMessageSeconds);
}

engine::Routine WatchOpening(engine::AddressOpening opening, std::string url) {
  auto settled = [opening] { return opening.state() != engine::AddressOpening::State::Pending; };
  co_await engine::WaitUntil(settled);
  if (opening.state() == engine::AddressOpening::State::Failed) TellCannotOpen(url);
}

}  // namespace

std::string CannotOpenMessage(std::string_view url) {
  if (engine::HasScheme(url, "mailto")) return "No mail program could be opened.";
  return "The page could not be opened.";
}

void OpenAddressForPlayer(std::string_view url) {
  engine::AddressOpening opening = engine::OpenAddress(url);
  switch (opening.state()) {
    case engine::AddressOpening::State::Opened:
      return;
    case engine::AddressOpening::State::Failed:
      TellCannotOpen(url);
      return;
    case engine::AddressOpening::State::Pending:
      if (Toast::instance) Toast::instance->StartRoutine(WatchOpening(opening, std::string(url)));
      return;
  }
}

}  // namespace zindra
