#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What GameObject::GetComponent found on one object, per component type, until the
// object's components change (one is added, marked for destruction or removed). A
// lookup by type is a dynamic_cast over every component, and the frame loop asks the
// same objects the same questions every frame: the UI walk, the buttons' looks, the
// balls' renderers.
class ComponentLookups {
 public:
  struct Answer {
    void* first = nullptr;  // the first live component of the kind, cast to it
    uint32_t count = 0;     // how many live components are of the kind
  };

  // A key per component type: the address of a variable made for it.
  template <class T>
  static const void* KeyOf() {
    return &kKey<T>;
  }

  // The remembered answer for a type, if there is one.
  bool Find(const void* key, Answer& answer) const {
    for (const Entry& e : entries_)
      if (e.key == key) {
        answer = e.answer;
        return true;
      }
    return false;
  }
  void Remember(const void* key, Answer answer) { entries_.push_back({key, answer}); }
  void Forget() { entries_.clear(); }

 private:
  template <class T>
  static constexpr char kKey = 0;
  struct Entry {
    const void* key;
    Answer answer;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
