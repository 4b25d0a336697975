#include "game/ui/address_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/dialogs/toast.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/game/dialogs/toast_on_screen.h"
#include "tests/support/fake_address_handler.h"

namespace zindra {
namespace {

class AddressOpenerTest : public testing::DialogFixture {
 protected:
  static std::string Shown() { return testing::ToastOnScreen(); }
  // What the toast shows a few frames after the handler of `opening` has exited.
  std::string ShownOnceSettled(const engine::AddressOpening& opening) {
    testing::SettledState(opening);
    Step(0.1f);
    return Shown();
  }
};

TEST_F(AddressOpenerTest, ThePlayerIsToldWhenAnAddressCannotBeOpened) {
  struct Case {
    const char* what;
    const char* handler;  // script of the stand-in xdg-open; empty: none installed
    const char* url;
    std::string expected;  // the toast's line; empty: no toast
  };
  const std::string page = "The page could not be opened.";
  const std::string mail = "No mail program could be opened.";
  const Case cases[] = {
      {"opened", "exit 0", "https://example.org/", ""},
      {"no browser", "exit 3", "https://example.org/", page},
      {"no mail program", "exit 4", "mailto:help@example.org", mail},
      {"no handler installed", "", "https://example.org/", page},
      {"address refused", "exit 0", "http://example.org/", page},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeAddressHandler handler(c.handler);
    EXPECT_EQ(ShownOnceSettled(OpenAddressForPlayer(c.url)), c.expected);
    Step(6.0f);  // lets the toast go before the next case
  }
}

// A handler that keeps running (xdg-open waiting for the browser it started) has opened
// the page: its exit much later, whatever its status, tells the player nothing.
TEST_F(AddressOpenerTest, AHandlerStillRunningAfterAFewSecondsCountsAsOpened) {
  // The stand-in keeps running until the test lets it end.
  testing::FakeAddressHandler browserStillOpen("while [ ! -e \"$ZINDRA_BROWSER_CLOSED\" ]; do sleep 0.02; done; exit 1");
  const std::filesystem::path browserClosed = browserStillOpen.dir() / "closed";
  ::setenv("ZINDRA_BROWSER_CLOSED", browserClosed.c_str(), 1);
  const engine::AddressOpening opening = OpenAddressForPlayer("https://example.org/");
  Step(11.0f);
  std::ofstream(browserClosed).put('\n');
  EXPECT_EQ(ShownOnceSettled(opening), "");
  ::unsetenv("ZINDRA_BROWSER_CLOSED");
  EXPECT_EQ(opening.state(), engine::AddressOpening::State::Failed) << "the handler did fail, late";
}

// Quick taps on a button whose address cannot be opened: one line says so, not one per
// tap lined up behind each other.
TEST_F(AddressOpenerTest, QuickTapsThatCannotOpenTheAddressShowOneLine) {
  testing::FakeAddressHandler none("");
  for (int tap = 0; tap < 4; ++tap) {
    OpenAddressForPlayer("https://example.org/");
    Frame();
  }
  EXPECT_EQ(Shown(), "The page could not be opened.");
  EXPECT_TRUE(Toast::instance->queue.empty()) << "no repeat waits behind it";
}

}  // namespace
}  // namespace zindra
