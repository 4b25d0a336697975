#include "engine/net/open_address.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/url_scheme.h"

extern char** environ;

namespace engine {

namespace {

// Far above any real link or feedback mail, far below the system's argument limit.
constexpr size_t kMaxAddressLength = 16 * 1024;

struct Recorder {
  bool recordOnly = false;
  std::vector<std::string> addresses;
};
Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// RFC 3986's unreserved and reserved characters, plus '%' checked by the caller.
bool IsUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool OnlyUrlCharacters(std::string_view url) {
  for (size_t i = 0; i < url.size(); ++i) {
    if (!IsUrlCharacter(url[i])) return false;
    if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
  }
  return true;
}

bool HasHost(std::string_view afterSlashes) {
  const size_t end = afterSlashes.find_first_of("/?#");
  return (end == std::string_view::npos ? afterSlashes.size() : end) > 0;
}

// Starts the handler and reaps it from a detached thread, so it never lingers as a zombie.
AddressOpening Launch(const std::string& url) {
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

}  // namespace

bool IsOpenableAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxAddressLength || !OnlyUrlCharacters(url)) return false;
  if (HasScheme(url, "https")) {
    std::string_view rest = url.substr(6);
    return rest.starts_with("//") && HasHost(rest.substr(2));
  }
  if (HasScheme(url, "mailto")) return url.size() > 7;
  return false;
}

AddressOpening::AddressOpening(State state) : state_(std::make_shared<std::atomic<State>>(state)) {}

AddressOpening::State AddressOpening::state() const { return state_ ? state_->load() : State::Failed; }

void AddressOpening::Finish(bool opened) {
  if (state_) state_->store(opened ? State::Opened : State::Failed);
}

AddressOpening OpenAddress(std::string_view url) {
  if (!IsOpenableAddress(url)) {
    Log::Warning("refused to open an address that is not a well-formed https or mailto address");
    return AddressOpening(AddressOpening::State::Failed);
  }
  if (TheRecorder().recordOnly) {
    TheRecorder().addresses.emplace_back(url);
    return AddressOpening(AddressOpening::State::Opened);
  }
  return Launch(std::string(url));
}

void SetOpenAddressRecordOnly(bool recordOnly) { TheRecorder().recordOnly = recordOnly; }
const std::vector<std::string>& RecordedOpenedAddresses() { return TheRecorder().addresses; }
void ClearRecordedOpenedAddresses() { TheRecorder().addresses.clear(); }

}  // namespace engine
