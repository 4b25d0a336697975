#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte except letters, digits and "-._~", so the text can go into
// any part of an address (a mailto subject or body, a query value). Spaces become %20,
// not '+', which mail programs would show literally.
std::string PercentEncode(std::string_view text);

}  // namespace engine
