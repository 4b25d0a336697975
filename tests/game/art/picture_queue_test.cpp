/*
 * Exercises a queue that makes pictures on worker threads while the main thread may take them at
 * any moment. Each maker notes in shared state that it ran, in what order or on which thread, and
 * returns a pixel marked with its index, so a test can tell both which picture came back and how
 * it was made. The makers hold that state by shared_ptr, so it lives as long as they do.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/art/picture_queue.h"

namespace zindra {
namespace {

// A one-pixel picture that says which maker made it.
engine::Image Marked(size_t i) {
  engine::Image image(1, 1);
  image.bytes()[0] = static_cast<uint8_t>(i);
  image.bytes()[3] = 255;
  return image;
}

// Gives up after 5000 sleeps of 1 ms and does not say how it ended, so callers assert the
// condition again afterwards.
void WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(PictureQueue, EachPictureIsMadeOnceByWhoeverGetsToItFirst) {
  constexpr size_t kPictures = 40;
  auto made = std::make_shared<std::vector<std::atomic<int>>>(kPictures);
  std::vector<PictureQueue::Maker> makers;
  for (size_t i = 0; i < kPictures; ++i)
    makers.push_back([made, i] {
      ++(*made)[i];
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      return Marked(i);
    });
  PictureQueue queue(std::move(makers));
  queue.StartWorkers(3);
  // The main thread wants them from the far end: it meets pictures waiting, being made and made.
  for (size_t i = kPictures; i-- > 0;) {
    const engine::Image image = queue.Take(i);
    // A picture already handed over comes back with width 0; asserting here ends the test before
    // the pixel of an empty image is read.
    ASSERT_EQ(image.width(), 1) << i;
    EXPECT_EQ(image.bytes()[0], i);
  }
  EXPECT_TRUE(queue.settled());
  for (size_t i = 0; i < kPictures; ++i) EXPECT_EQ((*made)[i], 1) << i;
  EXPECT_EQ(queue.Take(3).width(), 0) << "handed over once";
}

TEST(PictureQueue, WorkersMakeTheHurriedFirstThenThePreferredInTheirOrderThenTheRest) {
  auto order = std::make_shared<std::vector<size_t>>();
  auto mutex = std::make_shared<std::mutex>();
  std::vector<PictureQueue::Maker> makers;
  for (size_t i = 0; i < 7; ++i)
    makers.push_back([order, mutex, i] {
      std::lock_guard lock(*mutex);
      order->push_back(i);
      return Marked(i);
    });
  PictureQueue queue(std::move(makers));
  queue.Prefer(4);
  queue.Prefer(2);
  queue.Prefer(4);  // asked for again: it keeps its place
  queue.Hurry(5);
  queue.Hurry(3);
  queue.Drop(6);
  // A single worker, started after all the requests are in, makes the recorded order the queue's
  // own choice and not a race.
  queue.StartWorkers(1);
  WaitUntil([&] { return queue.settled(); });
  ASSERT_TRUE(queue.settled());
  std::lock_guard lock(*mutex);
  // The latest Hurry goes first (3 before 5), Prefer keeps the order of asking (4, 2), the rest
  // follow by index (0, 1), and the dropped 6 is absent.
  EXPECT_EQ(*order, (std::vector<size_t>{3, 5, 4, 2, 0, 1}));
}

// The program ends while a worker is on a picture: the worker finishes that one and ends;
// what is left is made only when someone takes it, on that one's thread, and a dropped
// picture never.
TEST(PictureQueue, StoppedWorkersFinishTheirPictureAndLeaveTheRestToWhoeverTakesThem) {
  constexpr size_t kPictures = 4;
  auto release = std::make_shared<std::atomic<bool>>(false);
  auto started = std::make_shared<std::atomic<bool>>(false);
  auto makers = std::make_shared<std::vector<std::thread::id>>(kPictures);
  std::vector<PictureQueue::Maker> makeList;
  for (size_t i = 0; i < kPictures; ++i)
    makeList.push_back([=] {
      if (i == 0) {
        *started = true;
        while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      (*makers)[i] = std::this_thread::get_id();
      return Marked(i);
    });
  PictureQueue queue(std::move(makeList));
  queue.StartWorkers(1);
  WaitUntil([&] { return started->load(); });
  ASSERT_TRUE(*started);
  queue.Drop(1);
  EXPECT_FALSE(queue.TakeIfMade(0)) << "still being made";
  std::atomic<bool> stopped{false};
  // StopWorkers waits for the worker, which waits for release; called on this thread it would
  // never return, since release is set further down.
  std::thread stopper([&] {
    queue.StopWorkers();
    stopped = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(stopped) << "the worker is still on its picture";
  *release = true;
  stopper.join();

  std::optional<engine::Image> first = queue.TakeIfMade(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bytes()[0], 0);
  const std::thread::id worker = (*makers)[0];
  for (size_t i : {size_t{2}, size_t{3}}) {
    // Must be read before Take, which may run the maker here and fill the slot with this thread's
    // id.
    const bool madeAhead = (*makers)[i] == worker;
    EXPECT_EQ(queue.Take(i).bytes()[0], i);
    if (!madeAhead) {
      EXPECT_EQ((*makers)[i], std::this_thread::get_id()) << "made on the taking thread";
    }
  }
  EXPECT_EQ(queue.Take(1).width(), 0);
  EXPECT_EQ((*makers)[1], std::thread::id{}) << "dropped: never made";
  EXPECT_TRUE(queue.settled());
}

}  // namespace
}  // namespace zindra
