#pragma once

// ---------------------------------------------------------------------------------------
// BUILD SETTINGS. These belong with the other per-build settings (store addresses, the
// server, ad units) and live here until they move there. Never log them.
// ---------------------------------------------------------------------------------------

namespace zindra::FeedbackSettings {

// Where the map's feedback button sends its mail.
inline constexpr const char* kFeedbackAddress = "feedback@zindra.example.org";
// The store page of our other games, opened by "More games".
inline constexpr const char* kMoreGamesAddress = "https://zindra.example.org/more-games";
// The version the game reports in the feedback mail and stores at start-up.
inline constexpr const char* kGameVersion = "1.0.0";

}  // namespace zindra::FeedbackSettings
