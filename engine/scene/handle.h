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
  static Object* Resolve(HandleId id);
  static bool IsAlive(HandleId id) { return Resolve(id) != nullptr; }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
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
