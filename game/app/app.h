#pragma once

namespace zindra {

// Parses the command line and runs the game (or a tool mode); returns the exit code.
int RunApp(int argc, char** argv);

}  // namespace zindra
