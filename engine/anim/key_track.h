#pragma once

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/anim/key_ease.h"

namespace engine {

// Values keyed over time. Between two keys the value moves along the later key's ease;
// before the first key and after the last it holds. Whole-number tracks (sprite frames)
// never blend: each key's value holds until the next key.
template <class T>
class KeyTrack {
 public:
  struct Key {
    float time = 0;
    T value{};
    // Shapes the segment that ends at this key.
    KeyEase ease = KeyEase::Linear;
  };

  KeyTrack() = default;
  KeyTrack(std::initializer_list<Key> keys) {
    for (const Key& k : keys) Add(k.time, k.value, k.ease);
  }

  // Keys may come in any order; a key at the same time as another goes after it.
  KeyTrack& Add(float time, T value, KeyEase ease = KeyEase::Linear) {
    keys_.insert(After(time), Key{time, value, ease});
    return *this;
  }

  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }

  // An empty track samples as T{}; callers check empty() to leave a channel alone.
  T Sample(float time) const {
    if (keys_.empty()) return T{};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = After(time);
    const Key& a = *(next - 1);
    const Key& b = *next;
    if constexpr (std::is_integral_v<T>) {
      return a.value;
    } else {
      float u = (time - a.time) / (b.time - a.time);
      return a.value + (b.value - a.value) * ApplyKeyEase(b.ease, u);
    }
  }

 private:
  // First key strictly later than `time`.
  typename std::vector<Key>::const_iterator After(float time) const {
    return std::upper_bound(keys_.begin(), keys_.end(), time,
                            [](float t, const Key& k) { return t < k.time; });
  }

  std::vector<Key> keys_;
};

}  // namespace engine
