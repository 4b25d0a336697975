#pragma once

#include <type_traits>

#include "engine/scene/handle.h"

namespace engine {

// A weak handle to a game object or component. It reads as null once its target has
// been destroyed (at the end of the frame of the Destroy call), so game code writes
// `if (tail)` where it means "if the tail still exists".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null handle converts implicitly, like a pointer
  Ref(T* target) : id_(target ? target->handle() : HandleId{}), ptr_(target) {}  // NOLINT
  Ref(T& target) : id_(target.handle()), ptr_(&target) {}                           // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast like a pointer

  T* get() const { return HandleTable::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two handles are equal when they name the same live object, or are both null.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

  void Reset() { *this = Ref(); }
  HandleId id() const { return id_; }

 private:
  HandleId id_;
  T* ptr_ = nullptr;
};

// A checked downcast of a handle.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace engine
