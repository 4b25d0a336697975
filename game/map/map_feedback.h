#pragma once

#include <string>
#include <string_view>

namespace engine {
struct DeviceInfo;
}

namespace zindra {

// The feedback mail of the map: a few lines for the player to fill in, then the facts we
// need to reproduce a problem (version, system, device, time zone, screen, level,
// language).
namespace FeedbackMail {
inline constexpr const char* kSubject = "Zindra Feedback";

std::string Body(int unlockLevel, const engine::DeviceInfo& device, std::string_view gameVersion);
// "mailto:<address>?subject=...&body=...", subject and body escaped for the address.
std::string Address(std::string_view mailAddress, int unlockLevel, const engine::DeviceInfo& device,
                    std::string_view gameVersion);
}  // namespace FeedbackMail

}  // namespace zindra
