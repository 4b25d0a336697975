/*
 * Runs the pool against a fake game executable and checks what each child process turns into. Jobs
 * of a level and a seed go in; outcomes come back in the order the runs end, with a result or an
 * error text, while a callback hears how many have finished. The tests cover the ways a run can
 * end, an executable that cannot start, and a stop request in mid-run. They start real processes
 * and wait for real time-outs, so they take seconds.
 */
#include "tools/measure_levels/run_pool.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "tests/tools/measure_levels/fake_zindra.h"

namespace measure {
namespace {

// Points the temporary folder of this process at `folder` while it lives, so what the pool
// leaves behind shows.
class TempDirectoryIn {
 public:
  // The fake must exist before this object does, since its own folder is created under the
  // temporary folder in force at that time.
  explicit TempDirectoryIn(const std::filesystem::path& folder) {
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempDirectoryIn() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  // Empty when TMPDIR was not set, in which case the destructor removes the variable instead of
  // setting it to an empty text.
  std::optional<std::string> old_;
};

TEST(RunPoolTest, EveryWayARunEndsIsAResultOrANamedError) {
  testing::FakeZindra fake;
  const std::filesystem::path temp = fake.folder() / "temp";
  std::filesystem::create_directory(temp);
  std::vector<RunJob> jobs;
  for (int level = 1; level <= 6; ++level) {
    for (int seed = 1; seed <= 2; ++seed) jobs.push_back({level, seed});
  }
  std::vector<int> progress;
  PoolRun pool;
  {
    // The inner block puts TMPDIR back as soon as the pool returns, before any check can end the
    // test.
    TempDirectoryIn inside(temp);
    // The limit of 2 s is what ends level 5, which would sleep for 60 s; the null pointer means
    // that nothing can ask for a stop.
    pool = RunPool(jobs, {fake.executable(), fake.levelsDir(), 4, 2.0, nullptr},
                   [&](int finished) { progress.push_back(finished); });
  }
  EXPECT_FALSE(pool.stopped);
  EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the runs' folders are left behind";
  ASSERT_EQ(pool.outcomes.size(), jobs.size());
  // All 12 runs must be reported as finished, including those that failed.
  EXPECT_EQ(progress.back(), static_cast<int>(jobs.size()));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  // The outcomes arrive in an order that depends on timing, so they are sorted by level and seed
  // before being looked up by index.
  std::sort(pool.outcomes.begin(), pool.outcomes.end(),
            [](const RunOutcome& a, const RunOutcome& b) { return a.level * 10 + a.seed < b.level * 10 + b.seed; });
  // Two seeds per level make the index: level 3, seed 2 is (3 - 1) * 2 + 2 - 1 = 5.
  const auto outcome = [&](int level, int seed) -> const RunOutcome& { return pool.outcomes[(level - 1) * 2 + seed - 1]; };
  for (int seed = 1; seed <= 2; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(outcome(1, seed).result) << outcome(1, seed).error;
    EXPECT_TRUE(outcome(1, seed).result->won);
    // The fake builds this number from its arguments, 21 for seed 2, which proves that the seed
    // and level reached the child.
    EXPECT_EQ(outcome(1, seed).result->simSeconds, 10 * seed + 1);
    ASSERT_TRUE(outcome(2, seed).result) << outcome(2, seed).error;
    EXPECT_FALSE(outcome(2, seed).result->won);
    EXPECT_TRUE(outcome(2, seed).result->boss);

    const std::vector<std::pair<int, std::string>> errors = {
        {3, "crashed with signal 11 (SIGSEGV): the chain broke"},
        {4, "no result line"},
        {5, "timed out after 2 s"},
        {6, "exited with status 23: ERROR: LeakSanitizer"},
    };
    for (const auto& [level, error] : errors) {
      EXPECT_FALSE(outcome(level, seed).result) << level;
      EXPECT_NE(outcome(level, seed).error.find(error), std::string::npos) << outcome(level, seed).error;
    }
  }
}

TEST(RunPoolTest, AnExecutableThatCannotStartFailsEveryRun) {
  testing::FakeZindra fake;
  // An empty callback is allowed. The bad path is no failure of the pool itself: each job gets its
  // own error.
  const PoolRun pool = RunPool({{1, 1}, {1, 2}}, {fake.folder() / "missing", fake.levelsDir(), 2, 5.0, nullptr}, {});
  ASSERT_EQ(pool.outcomes.size(), 2u);
  for (const RunOutcome& outcome : pool.outcomes) {
    EXPECT_FALSE(outcome.result);
    EXPECT_NE(outcome.error.find("cannot start"), std::string::npos) << outcome.error;
  }
}

TEST(RunPoolTest, AStopRequestEndsTheRunningChildrenAndStartsNoMore) {
  testing::FakeZindra fake;
  volatile std::sig_atomic_t stop = 0;
  // The quick level 1 ends while the first hanging run is under way, and asks to stop then.
  const PoolRun pool = RunPool({{1, 1}, {5, 1}, {5, 2}}, {fake.executable(), fake.levelsDir(), 2, 600.0, &stop},
                               [&](int) { stop = 1; });
  EXPECT_TRUE(pool.stopped);
  // The run cut off by the stop and the one never started leave no outcome, so neither can be
  // taken for a failure of the level.
  ASSERT_EQ(pool.outcomes.size(), 1u);
  EXPECT_EQ(pool.outcomes[0].level, 1);
}

}  // namespace
}  // namespace measure
