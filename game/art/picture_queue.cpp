/*
 * Each task moves from Waiting through Making and Made to Gone, or skips ahead when dropped or
 * taken. State changes happen under the mutex, while makers run outside it so that other threads
 * can go on. Marking a task Making before unlocking is what keeps a second thread from starting
 * it.
 */
#include "game/art/picture_queue.h"

#include <utility>

namespace zindra {

namespace {

// Pictures nobody preferred keep their order behind every preferred one.
constexpr long kUnpreferred = 1L << 30;

}  // namespace

PictureQueue::PictureQueue(std::vector<Maker> makers) : unsettled_(makers.size()) {
  tasks_.resize(makers.size());
  for (size_t i = 0; i < makers.size(); ++i) {
    tasks_[i].make = std::move(makers[i]);
    // The lowest rank goes first. After Prefer(7), Prefer(2) and Hurry(5) the ranks are 0, 1 and
    // -1, so the order is 5, 7, 2, then the rest by index.
    tasks_[i].rank = kUnpreferred + static_cast<long>(i);
  }
}

PictureQueue::~PictureQueue() { StopWorkers(); }

void PictureQueue::StartWorkers(unsigned count) {
  std::lock_guard lock(mutex_);
  // Stopping is final: stopping_ is not reset, so a later start does nothing.
  if (!workers_.empty() || stopping_) return;
  for (unsigned k = 0; k < count; ++k) workers_.emplace_back([this] { Work(); });
}

void PictureQueue::StopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Joined without the lock, because a worker needs it to finish its picture and would otherwise
  // never end.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void PictureQueue::Prefer(size_t i) {
  std::lock_guard lock(mutex_);
  if (tasks_[i].rank >= kUnpreferred) tasks_[i].rank = nextPreferred_++;
}

void PictureQueue::Hurry(size_t i) {
  std::lock_guard lock(mutex_);
  tasks_[i].rank = nextHurried_--;
}

void PictureQueue::Drop(size_t i) {
  std::lock_guard lock(mutex_);
  Task& task = tasks_[i];
  if (task.state == State::Making) {
    // The thread making it still owns the task, so Finish discards the image later.
    task.dropped = true;
  } else if (task.state != State::Gone) {
    if (task.state == State::Waiting) --unsettled_;
    task.state = State::Gone;
    task.image = engine::Image();
  }
}

engine::Image PictureQueue::Take(size_t i) {
  std::unique_lock lock(mutex_);
  Task& task = tasks_[i];
  if (task.state == State::Waiting) {
    task.state = State::Making;
    lock.unlock();
    engine::Image image = task.make();
    lock.lock();
    --unsettled_;
    task.state = State::Gone;
    made_.notify_all();
    return image;
  }
  // One condition variable serves all tasks, so a wake may be for another picture and the state is
  // checked again.
  made_.wait(lock, [&task] { return task.state != State::Making; });
  if (task.state != State::Made) return {};
  task.state = State::Gone;
  return std::move(task.image);
}

std::optional<engine::Image> PictureQueue::TakeIfMade(size_t i) {
  std::lock_guard lock(mutex_);
  Task& task = tasks_[i];
  if (task.state != State::Made) return std::nullopt;
  task.state = State::Gone;
  return std::move(task.image);
}

bool PictureQueue::settled() const { return unsettled_ == 0; }

size_t PictureQueue::Next() const {
  size_t best = kNone;
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].state == State::Waiting && (best == kNone || tasks_[i].rank < tasks_[best].rank)) best = i;
  return best;
}

void PictureQueue::Finish(size_t i, engine::Image image) {
  Task& task = tasks_[i];
  // Lowered once per task. A thread that sees zero before the state below is set still finds the
  // picture, since taking it waits for this lock.
  --unsettled_;
  if (task.dropped) {
    task.state = State::Gone;
  } else {
    task.state = State::Made;
    task.image = std::move(image);
  }
  made_.notify_all();
}

void PictureQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const size_t i = stopping_ ? kNone : Next();
    // No task is added or returns to Waiting, so a worker that finds none can end.
    if (i == kNone) return;
    tasks_[i].state = State::Making;
    lock.unlock();
    engine::Image image = tasks_[i].make();
    lock.lock();
    Finish(i, std::move(image));
  }
}

}  // namespace zindra
