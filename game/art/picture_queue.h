#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace zindra {

// Pictures to make once each, by whichever thread gets to one first: workers making them
// ahead of need (the preferred first, then in their order), or the main thread that needs
// one now, which makes it itself if nobody has started it and otherwise waits for the
// worker on it. A picture is handed over once and then let go.
class PictureQueue {
 public:
  using Maker = std::function<engine::Image()>;
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  // The makers must be safe to run on any thread.
  explicit PictureQueue(std::vector<Maker> makers);
  // Stops the workers first.
  ~PictureQueue();
  PictureQueue(const PictureQueue&) = delete;
  PictureQueue& operator=(const PictureQueue&) = delete;

  size_t size() const { return tasks_.size(); }

  // Starts `count` workers, unless they were started before.
  void StartWorkers(unsigned count);
  // The workers end once the picture each is on is made; what is left is made when taken.
  void StopWorkers();

  // Picture i goes after the pictures preferred before it, ahead of all the others.
  void Prefer(size_t i);
  // Picture i goes ahead of every other.
  void Hurry(size_t i);
  // Picture i is not wanted: not made if nobody has started it, let go when it is made.
  void Drop(size_t i);

  // Picture i: made here when nobody has started it, else waited for. Empty when it was
  // taken or dropped before.
  engine::Image Take(size_t i);
  // Picture i if it has been made and not taken or dropped; else nothing, at once.
  std::optional<engine::Image> TakeIfMade(size_t i);
  // Every picture has been made, taken or dropped.
  bool settled() const;

 private:
  enum class State { Waiting, Making, Made, Gone };
  struct Task {
    Maker make;
    State state = State::Waiting;
    bool dropped = false;
    long rank = 0;
    engine::Image image;
  };

  void Work();
  // The waiting picture to make next; kNone when there is none. Under the lock.
  size_t Next() const;
  // Under the lock.
  void Finish(size_t i, engine::Image image);

  std::vector<Task> tasks_;
  mutable std::mutex mutex_;
  std::condition_variable made_;
  long nextPreferred_ = 0, nextHurried_ = -1;
  // Pictures waiting or being made; read without the lock, by a check made for every quad.
  std::atomic<size_t> unsettled_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace zindra
