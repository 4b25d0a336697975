/*
 * Runs a list of jobs as child processes from a single thread, by polling. RunPool fills the free
 * slots through Spawn, sleeps briefly, then looks at each running child once without blocking. A
 * child that has ended goes to Collect, which reads its output files and turns them and the exit
 * status into an outcome; one past its deadline is killed. Output goes through files in the
 * child's folder, so that folder may be removed only after Collect has read it.
 */
#include "tools/measure_levels/run_pool.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace measure {
namespace {

using Clock = std::chrono::steady_clock;

// How often running children are looked at: small beside a run of seconds.
constexpr auto kPollEvery = std::chrono::milliseconds(5);
// Stderr lines kept in an error, and their length at most.
constexpr size_t kErrorLines = 3;
constexpr size_t kErrorLength = 400;

// mkdtemp writes the real name over the X's in the string's own buffer, so `pattern` has to be a
// mutable string and holds the created path on return.
std::filesystem::path MakeTempFolder(const std::filesystem::path& parent, const std::string& prefix) {
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot create a temporary folder " + pattern + ": " + std::strerror(errno));
  }
  return pattern;
}

// The pool's own temporary folder, removed with everything in it.
class TempRoot {
 public:
  TempRoot() : path_(MakeTempFolder(std::filesystem::temp_directory_path(), "measure-levels")) {}
  // The overload with an error code is used because an exception leaving a destructor would end
  // the program.
  ~TempRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, and while the other object still used it.
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last few lines of what the child wrote on stderr: where a failure says what it was.
std::string StderrTail(const std::filesystem::path& path) {
  const std::string text = ReadFile(path);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  }
  std::string tail;
  // Of five lines this joins those at index 2, 3 and 4. The size is compared before subtracting
  // because the unsigned difference would wrap around for fewer than three lines.
  for (size_t i = lines.size() > kErrorLines ? lines.size() - kErrorLines : 0; i < lines.size(); ++i) {
    if (!tail.empty()) tail += " | ";
    tail += lines[i];
  }
  // The cut keeps the end of the text, so the very last words on stderr survive.
  if (tail.size() > kErrorLength) tail = "..." + tail.substr(tail.size() - kErrorLength);
  return tail;
}

// Errors are dropped here: a folder that stays behind does not change a run's outcome, and the
// pool's root folder is removed at the end anyway.
void Remove(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

struct Child {
  RunJob job;
  pid_t pid = -1;
  std::filesystem::path folder;
  Clock::time_point deadline;
};

// Starts one job and returns at once, without waiting for the child. On failure it returns
// nothing, sets `error`, and leaves no process behind for the caller to wait for.
std::optional<Child> Spawn(const RunJob& job, const PoolSettings& settings, const std::filesystem::path& root,
                           std::string* error) {
  Child child;
  child.job = job;
  try {
    child.folder = MakeTempFolder(root, "level" + std::to_string(job.level) + "-seed" + std::to_string(job.seed));
  } catch (const std::runtime_error& failure) {
    *error = failure.what();
    return std::nullopt;
  }
  const std::string out = (child.folder / "stdout.txt").string();
  const std::string err = (child.folder / "stderr.txt").string();
  std::vector<std::string> args = {settings.zindra.string(),
                                   "--headless",
                                   "--level",
                                   std::to_string(job.level),
                                   "--bot",
                                   "--seed",
                                   std::to_string(job.seed),
                                   "--data-dir",
                                   (child.folder / "data").string(),
                                   "--levels",
                                   settings.levelsDir.string()};
  // These pointers lead into the strings of `args`, so `args` must be complete before this loop
  // and stay unchanged until posix_spawn has returned. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Files rather than pipes take the output: a pipe that nobody drains while the pool polls would
  // fill up and block the child.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // posix_spawn returns the error number itself instead of setting errno, and takes argv[0] as a
  // path without searching PATH.
  const int failed = ::posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    *error = "cannot start " + settings.zindra.string() + ": " + std::strerror(failed);
    Remove(child.folder);
    return std::nullopt;
  }
  child.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(settings.timeoutSeconds));
  return child;
}

// sigabbrev_np gives null for a number it doesn't know, which leaves just the number. Signal 9
// reads "signal 9 (SIGKILL)".
std::string SignalName(int signal) {
  const char* name = ::sigabbrev_np(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (SIG") + name + ")" : std::string());
}

// What a child that ended with `status` leaves behind.
RunOutcome Collect(const Child& child, int status) {
  RunOutcome outcome{child.job.level, child.job.seed, std::nullopt, {}};
  std::string why;
  // Parsed before the status is looked at, since a failed exit also reports `why` when there was
  // no result line. The signal case is tested first because WEXITSTATUS only means something for a
  // child that exited by itself.
  std::optional<RunResult> result = ParseResultLine(ReadFile(child.folder / "stdout.txt"), &why);
  if (WIFSIGNALED(status)) {
    outcome.error = "crashed with " + SignalName(WTERMSIG(status));
  } else if (WEXITSTATUS(status) != 0) {
    // A result line followed by a failure (a sanitizer report at exit, say) is no result.
    outcome.error = "exited with status " + std::to_string(WEXITSTATUS(status));
    if (!result) outcome.error += ", " + why;
  } else if (!result) {
    outcome.error = why;
  } else {
    outcome.result = result;
    return outcome;
  }
  const std::string tail = StderrTail(child.folder / "stderr.txt");
  if (!tail.empty()) outcome.error += ": " + tail;
  return outcome;
}

}  // namespace

PoolRun RunPool(const std::vector<RunJob>& jobs, const PoolSettings& settings,
                const std::function<void(int finished)>& onRunEnded) {
  // Declared first so that it is destroyed last, after the children left over from a stop have
  // been killed and waited for.
  TempRoot root;
  PoolRun pool;
  std::vector<Child> running;
  size_t next = 0;
  // The flag is read afresh on each call, as a signal handler may set it at any moment. A null
  // pointer means the pool cannot be stopped early.
  const auto stopping = [&] { return settings.stop && *settings.stop; };
  // The outcome is stored before the callback runs, so the count passed on includes it. Jobs that
  // failed to start are counted as well.
  const auto ended = [&](RunOutcome outcome) {
    pool.outcomes.push_back(std::move(outcome));
    if (onRunEnded) onRunEnded(static_cast<int>(pool.outcomes.size()));
  };
  while ((next < jobs.size() || !running.empty()) && !stopping()) {
    // A job that cannot start takes no slot, so the loop moves straight on to the next one. `jobs`
    // must be at least 1: with 0 nothing would start and the outer loop would go on until stopped.
    while (running.size() < static_cast<size_t>(settings.jobs) && next < jobs.size()) {
      const RunJob& job = jobs[next++];
      std::string error;
      std::optional<Child> child = Spawn(job, settings, root.path(), &error);
      if (child) {
        running.push_back(std::move(*child));
      } else {
        ended({job.level, job.seed, std::nullopt, error});
      }
    }
    std::this_thread::sleep_for(kPollEvery);
    for (size_t i = 0; i < running.size();) {
      Child& child = running[i];
      int status = 0;
      // WNOHANG makes this return 0 while the child is still running. Asking before the deadline
      // check means a child that has already ended keeps its result even if its time has run out
      // meanwhile.
      pid_t done = ::waitpid(child.pid, &status, WNOHANG);
      std::optional<RunOutcome> outcome;
      if (done == child.pid) {
        outcome = Collect(child, status);
      } else if (done == -1) {
        outcome = RunOutcome{child.job.level, child.job.seed, std::nullopt,
                             std::string("cannot wait for the run: ") + std::strerror(errno)};
      } else if (Clock::now() >= child.deadline) {
        ::kill(child.pid, SIGKILL);
        ::waitpid(child.pid, &status, 0);
        outcome = RunOutcome{child.job.level, child.job.seed, std::nullopt, {}};
        char limit[64];
        std::snprintf(limit, sizeof(limit), "timed out after %g s of wall time", settings.timeoutSeconds);
        outcome->error = limit;
      }
      if (!outcome) {
        ++i;
        continue;
      }
      // The folder goes first because `child` refers into the vector and is no longer valid for
      // this run after the erase. `i` stays put, as the next child has moved into its place.
      Remove(child.folder);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      ended(std::move(*outcome));
    }
  }
  // A stop that arrives after the last outcome is not counted as one, because nothing was cut
  // short.
  pool.stopped = stopping() && pool.outcomes.size() < jobs.size();
  // Children still running after a stop get no outcome. Waiting for each one after the kill leaves
  // no zombie and makes sure none still writes into its folder when `root` removes it.
  for (Child& child : running) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
  }
  return pool;
}

}  // namespace measure
