#pragma once
namespace pd {
// Parses the flags of police-duty and runs the game (window or headless script).
int RunCommandLine(int argc, char** argv);
}
