#pragma once

// ---------------------------------------------------------------------------------------
// BUILD SETTINGS. The server the remote configuration and the promotion list come from.
// Never log them.
// ---------------------------------------------------------------------------------------

namespace zindra::RemoteSettings {

// The server's base address, ending in '/'. Empty: the game stays offline and keeps
// whatever documents an earlier run stored. --remote-root replaces it for one run.
inline constexpr const char* kRootUrl = "";
// The version segment of the documents' addresses; it also names their stored copies.
inline constexpr const char* kVersionApi = "v1";

}  // namespace zindra::RemoteSettings
