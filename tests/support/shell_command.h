#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace zindra::testing {

struct ShellRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;  // what it wrote to stdout
};

// Runs `command` through the shell, as a script would, and collects its stdout.
inline ShellRun RunShellCommand(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.out += buffer.data();
  const int wait = ::pclose(pipe);
  if (wait != -1 && WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
  return run;
}

}  // namespace zindra::testing
