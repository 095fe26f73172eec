#include "app/runner/CommandLine.h"

#include <cstdio>

namespace pd {
int RunCommandLine(int, char**) {
  std::puts("police-duty");
  return 0;
}
}  // namespace pd
