/*
 * Gives objects handles of a slot index and a generation, reusing freed slots before growing the
 * table.
 */
#include "engine/scene/handle.h"

namespace engine {

std::vector<uint32_t>& HandleTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

HandleId HandleTable::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void HandleTable::Unregister(HandleId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& slot = slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // Makes old handles stale before the slot is reused: {5, 1} no longer matches once slot 5 is at
  // generation 2.
  ++slot.generation;
  FreeList().push_back(id.index);
}

// Slot 0 is left out, as Unregister never frees it.
size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace engine
