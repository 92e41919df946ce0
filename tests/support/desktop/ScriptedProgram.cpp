/*
 * Puts an executable bash script in a folder searched before the rest of `PATH`, and checks for
 * leftover children.
 */
#include "tests/support/desktop/ScriptedProgram.h"

#include <fmt/core.h>
#include <sys/wait.h>

#include <cstdlib>

namespace quorvo::test {

ScriptedProgram::ScriptedProgram(const std::string& name, std::string_view script)
    : path_("PATH", folder_.path().string() + ":" + std::getenv("PATH")) {
  std::string folder = folder_.path();
  writeFile(folder_.path() / name, fmt::format("#!/bin/bash\nRECORD='{}/record'\n{}\n", folder, script));
  std::filesystem::permissions(folder_.path() / name, std::filesystem::perms::owner_all);
}

bool hasNoChildren() {
  siginfo_t info;
  // While a child runs or waits to be collected, this gives 0 at once; WNOWAIT leaves an ended one
  // to be collected elsewhere.
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0;
}

}  // namespace quorvo::test
