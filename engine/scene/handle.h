#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Identity of a live engine object. A slot freed and reused gets a new generation, so an
// old id never answers for the new occupant.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const HandleId&) const = default;
  constexpr bool IsNull() const { return index == 0; }
};

class HandleTable {
 public:
  static HandleId Register(Object* object);
  static void Unregister(HandleId id);
  // Inline: every read of a weak handle resolves it.
  static Object* Resolve(HandleId id) {
    const std::vector<Slot>& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static bool IsAlive(HandleId id) { return Resolve(id) != nullptr; }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    // Slot 0 stays empty: index 0 is the null handle.
    static std::vector<Slot> slots(1);
    return slots;
  }
  static std::vector<uint32_t>& FreeList();
};

// Base of everything that a weak handle can point at: game objects and components.
class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  virtual ~Object() { HandleTable::Unregister(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleId handle() const { return handle_; }

 private:
  HandleId handle_;
};

}  // namespace engine
