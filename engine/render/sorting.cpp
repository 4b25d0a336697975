/*
 * Keeps one shared list of layer names and turns a name into its index, the first part of a sort
 * key. Unknown names are warned about once per list.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine::SortingLayers {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}
}  // namespace

// Set({"Sky", "Default"}) makes Sky 0 and Default 1; Set({"Sky"}) makes Default 0 and Sky 1.
void Set(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.insert(backToFront.begin(), "Default");
  List() = std::move(backToFront);
  Reported().clear();
}

const std::vector<std::string>& Names() { return List(); }

int Value(std::string_view name) {
  const auto& names = List();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  if (Reported().insert(std::string(name)).second)
    Log::Warning("unknown sorting layer \"" + std::string(name) + "\"; drawing it as \"Default\"");
  // This recursion ends at once, because Set keeps "Default" in the list.
  return Value("Default");
}

}  // namespace engine::SortingLayers
