/*
 * Builds a mail link from device facts: Address wraps the text of Body, which takes its system
 * line from SystemDescription. Nothing is opened or sent here; the caller gets a string.
 */
#include "game/map/map_feedback.h"

#include "engine/net/url_escape.h"
#include "engine/platform/device_info.h"

namespace zindra::FeedbackMail {

namespace {

std::string SystemDescription(const engine::DeviceInfo& device) {
  std::string text = device.operatingSystem;
  // Empty and "unknown" parts are left out, so "Linux", "6.1" and "unknown" give "Linux 6.1".
  for (const std::string* part : {&device.osVersion, &device.machine})
    if (!part->empty() && *part != "unknown") text += " " + *part;
  return text;
}

}  // namespace

std::string Body(int unlockLevel, const engine::DeviceInfo& device, std::string_view gameVersion) {
  const std::string level = std::to_string(unlockLevel);
  std::string body = "Level:" + level + " need to improve, Please send this email to us fixed issue..";
  // The first break ends the opening line, so 16 of them leave 15 blank lines above the notice.
  body += std::string(16, '\n');
  body += "Please don\u2019t delete the important info below!";
  body += "\nGame Version: ";
  body += gameVersion;
  body += "\nSystem Info: " + SystemDescription(device);
  body += "\nDevice Info: " + device.model;
  body += "\nTimezone: " + device.timeZone;
  body += "\nScreen Resolution: " + device.screenResolution;
  body += "\nUserLevel: " + level;
  body += "\nSystem Language: " + device.language;
  return body;
}

std::string Address(std::string_view mailAddress, int unlockLevel, const engine::DeviceInfo& device,
                    std::string_view gameVersion) {
  std::string address = "mailto:";
  address += mailAddress;
  // Escaping keeps line breaks and characters such as `&` in the text from breaking up the link;
  // `mailAddress` goes in as given.
  address += "?subject=" + engine::PercentEncode(kSubject);
  address += "&body=" + engine::PercentEncode(Body(unlockLevel, device, gameVersion));
  return address;
}

}  // namespace zindra::FeedbackMail
