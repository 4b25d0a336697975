#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list. Subscribing returns a token for unsubscribing. Invoking
// walks a snapshot, so a handler may subscribe or unsubscribe (itself or others) freely;
// a handler removed during the walk is not called.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Subscribe(Handler h) {
    Token t = ++lastToken_;
    handlers_.push_back({t, std::move(h)});
    return t;
  }
  Token operator+=(Handler h) { return Subscribe(std::move(h)); }

  void Unsubscribe(Token t) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->token == t) {
        handlers_.erase(it);
        return;
      }
    }
  }
  void Clear() { handlers_.clear(); }

  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  explicit operator bool() const { return !handlers_.empty(); }

  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    if (handlers_.size() == 1) {
      // The usual case, every frame for the engine's own events: a snapshot of one needs no list.
      const Entry only = handlers_.front();
      only.handler(args...);
      return;
    }
    auto snapshot = handlers_;
    for (auto& entry : snapshot) {
      if (!Contains(entry.token)) continue;
      entry.handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  bool Contains(Token t) const {
    for (auto& e : handlers_)
      if (e.token == t) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine
