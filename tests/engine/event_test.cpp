/*
 * Tests an event whose handlers change the subscriber list while it is being walked, and a seeded
 * random generator. A removal counts at once within the running Invoke, while an added handler
 * waits for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(Event, HandlersMayUnsubscribeDuringInvoke) {
  Event<int> ev;
  std::vector<int> calls;
  Event<int>::Token second = 0;
  ev.Subscribe([&](int v) {
    calls.push_back(v);
    // The token is captured by reference because it is assigned only after this handler is
    // subscribed.
    ev.Unsubscribe(second);
  });
  second = ev.Subscribe([&](int v) { calls.push_back(v * 10); });
  ev.Subscribe([&](int v) { calls.push_back(v * 100); });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 100})) << "a handler removed during the walk is not called";
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 200}));
  EXPECT_EQ(ev.size(), 2u);
}

// A lone handler is called without a copy of the list: it must still survive its own
// removal, and one it adds waits for the next Invoke.
TEST(Event, ALoneHandlerMayReplaceItselfDuringInvoke) {
  Event<int> ev;
  std::vector<int> calls;
  Event<int>::Token first = 0;
  // The body goes on using its captures after it unsubscribes itself, so the closure must outlive
  // its removal. The first call records 1 + 7 = 8.
  first = ev.Subscribe([&, big = std::vector<int>(64, 7)](int v) {
    calls.push_back(v + big[63]);
    ev.Unsubscribe(first);
    ev.Subscribe([&](int w) { calls.push_back(w * 10); });
  });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{8})) << "the handler added during the walk waits";
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{8, 20}));
}

TEST(Random, RangesAndSeeding) {
  RandomGenerator a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range(0, 5);
    EXPECT_EQ(x, b.Range(0, 5));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 5) << "integer maximum is exclusive";
    differs |= x != c.Range(0, 5);
    float f = a.Range(2.0f, 3.0f);
    // Drawn only to keep b in step with a; otherwise their next integers would come from different
    // points of the sequence.
    b.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_TRUE(differs);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(a.Range(3, 3), 3);
  EXPECT_EQ(a.Range(4, 1), 4);
  EXPECT_FLOAT_EQ(a.Range(1.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace engine
