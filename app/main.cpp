/*
 * Hands the process arguments to the runner and returns its exit code.
 */
#include "app/runner/CommandLine.h"

int main(int argc, char** argv) { return pd::RunCommandLine(argc, argv); }
