#include "engine/net/address_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

// Starts the handler and reaps it from a detached thread, so it never lingers as a zombie.
AddressOpening LaunchAddress(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The handler's chatter must not land in our stdout, and it inherits none of our files.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning(std::string("cannot start xdg-open to open an address: ") + std::strerror(error));
    return AddressOpening(AddressOpening::State::Failed);
  }
  AddressOpening opening(AddressOpening::State::Pending);
  std::thread([pid, opening]() mutable {
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // No logging here: this thread may outlive the log's sink. Whoever watches the
    // opening reports a failure.
    opening.Finish(reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }).detach();
  return opening;
}

}  // namespace engine
