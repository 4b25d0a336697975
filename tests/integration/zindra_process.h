#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"

namespace zindra::testing {

// One run of the built zindra program, as a script would make it.
struct ZindraRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs the program with `args` (already quoted for the shell). Its settings go to a folder of
// its own, so runs side by side share nothing and the user's own settings are never touched.
inline ZindraRun RunZindra(const std::string& args) {
  TempFolder folder("zindra-run");
  const std::string errFile = (folder / "stderr.txt").string();
  const std::string command = std::string(ZINDRA_ZINDRA_EXE) + " --data-dir '" + (folder / "data").string() + "' " +
                              args + " 2>'" + errFile + "'";
  const ShellRun shell = RunShellCommand(command);
  ZindraRun run{shell.status, shell.out, ""};
  std::ifstream in(errFile);
  std::stringstream err;
  err << in.rdbuf();
  run.err = err.str();
  return run;
}

// A path quoted for the shell.
inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace zindra::testing
