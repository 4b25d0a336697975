/*
 * Checks the feedback mail, first as plain text and then as sent from the map. Body builds the
 * text from the level, the device facts and the game version, and Address places it, escaped, in a
 * mailto address. A fixed device lets the body be compared word for word, and undoing the escaping
 * must give the same body back. The last test sends from an open map at level 7 and reads the
 * recorded address and the captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/open_address.h"
#include "engine/platform/device_info.h"
#include "game/map/map_controller.h"
#include "game/map/map_feedback.h"
#include "game/progress/feedback_settings.h"
#include "game/progress/level_controller.h"
#include "game/scenes/scene_ids.h"
#include "tests/game/scenes/scene_test_fixture.h"

namespace zindra {
namespace {

// The values differ from one another, so two facts swapped in the mail would fail the comparison.
engine::DeviceInfo SomeDevice() {
  engine::DeviceInfo device;
  device.operatingSystem = "Linux";
  device.osVersion = "6.1.0";
  device.machine = "x86_64";
  device.model = "Garden Pad";
  device.screenResolution = "1920x1080";
  device.language = "en";
  device.timeZone = "Europe/Paris";
  return device;
}

// The inverse of the escaping, to read the address back.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape is decoded when two characters follow the percent sign: "%20" becomes character
    // 32, a space, and the index skips both digits. A percent sign too close to the end is copied
    // as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(MapFeedback, TheMailCarriesTheLevelAndTheDeviceFactsEscapedForTheAddress) {
  const std::string body = FeedbackMail::Body(7, SomeDevice(), "1.0.0");
  EXPECT_EQ(body, "Level:7 need to improve, Please send this email to us fixed issue.." + std::string(16, '\n') +
                      "Please don\u2019t delete the important info below!\nGame Version: 1.0.0"
                      "\nSystem Info: Linux 6.1.0 x86_64\nDevice Info: Garden Pad\nTimezone: Europe/Paris"
                      "\nScreen Resolution: 1920x1080\nUserLevel: 7\nSystem Language: en");

  const std::string address = FeedbackMail::Address("help@example.org", 7, SomeDevice(), "1.0.0");
  const std::string head = "mailto:help@example.org?subject=Zindra%20Feedback&body=";
  // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
  // check. It must hold before the head is cut off below.
  ASSERT_EQ(address.rfind(head, 0), 0u) << address;
  const std::string escapedBody = address.substr(head.size());
  EXPECT_EQ(escapedBody.find_first_of(" \n&?="), std::string::npos) << "nothing in the body ends it early";
  EXPECT_EQ(Unescape(escapedBody), body);
  EXPECT_TRUE(engine::IsOpenableAddress(address));
}

TEST(MapFeedback, SendingOpensTheMailAndLogsTheEvent) {
  testing::SceneFixture game(12);
  LevelController::SetUnlockLevel(7);
  game.Open(SceneIds::kMap);
  std::vector<std::string> lines;
  // Lets info lines through to the sink while the mail is sent. The sink holds a reference to
  // lines, so it is removed straight afterwards, and the level goes back to Warning.
  engine::Log::SetMinimumLevel(engine::Log::Level::Info);
  engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  MapController::instance->SendMail();
  engine::Log::SetSink(nullptr);
  engine::Log::SetMinimumLevel(engine::Log::Level::Warning);

  // Exactly one address must be recorded before the first one is read.
  ASSERT_EQ(engine::RecordedOpenedAddresses().size(), 1u);
  const std::string& opened = engine::RecordedOpenedAddresses()[0];
  EXPECT_EQ(opened.rfind(std::string("mailto:") + FeedbackSettings::kFeedbackAddress + "?subject=", 0), 0u);
  EXPECT_NE(Unescape(opened).find("UserLevel: 7"), std::string::npos);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics: send_email email_button=tap_Sendmail7"), lines.end());
}

}  // namespace
}  // namespace zindra
