#pragma once

// Build settings: the addresses the store helpers open. They belong with the other
// per-build settings and are kept here, in one place, until they move there.

namespace zindra::StoreLinks {

// The game's own store page.
inline constexpr const char* kGamePage = "https://zindra.example.org/store";
// Another game's page: the package name is appended.
inline constexpr const char* kPackagePagePrefix = "https://zindra.example.org/store?id=";

}  // namespace zindra::StoreLinks
