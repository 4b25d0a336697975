/*
 * Compares the front of an address with a scheme, checking length and colon first so the loop
 * stays in bounds.
 */
#include "engine/net/url_scheme.h"

namespace engine {

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != scheme[i]) return false;
  }
  return true;
}

}  // namespace engine
