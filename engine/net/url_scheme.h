#pragma once

#include <string_view>

namespace engine {

// Whether `url` starts with `scheme` followed by ':' (the scheme compared without case).
// `scheme` is given in lower case.
bool HasScheme(std::string_view url, std::string_view scheme);

}  // namespace engine
