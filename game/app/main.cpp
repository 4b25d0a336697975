/*
 * Hands the command line to RunApp and returns its exit status.
 */
#include "game/app/app.h"

int main(int argc, char** argv) { return zindra::RunApp(argc, argv); }
