#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a quad falls in the drawing order: by sorting layer, then order in layer, then
// depth (toward the viewer is negative z, so the lower z draws later, on top). Quads
// with equal keys keep the order they were submitted in.
struct SortKey {
  int layer = 0;
  int order = 0;
  float z = 0;

  friend bool DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  }
};

// The named sorting layers, back to front. "Default" always exists.
namespace SortingLayers {
// Replaces the list; "Default" is put first when the list lacks it.
void Set(std::vector<std::string> backToFront);
const std::vector<std::string>& Names();
// The layer's place in the list; an unknown name is reported once and sorts as "Default".
int Value(std::string_view name);
}  // namespace SortingLayers

}  // namespace engine
