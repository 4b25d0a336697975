#include "game/ui/address_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/dialogs/toast.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/game/dialogs/toast_on_screen.h"
#include "tests/support/fake_address_handler.h"

namespace zindra {
namespace {

class AddressOpenerTest : public testing::DialogFixture {
 protected:
  static std::string Shown() { return testing::ToastOnScreen(); }
  // Frames until the toast shows something, for as long as a slow handler might take.
  std::string ShownWithin(float seconds) {
    for (float t = 0; t < seconds && Shown().empty(); t += static_cast<float>(engine::Engine::kHeadlessFrame)) {
      Frame();
      if (Shown().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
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
    OpenAddressForPlayer(c.url);
    EXPECT_EQ(ShownWithin(10.0f), c.expected);
    Step(6.0f);  // lets the toast go before the next case
  }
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
