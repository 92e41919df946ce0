#pragma once

#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

/// A shell script that stands first on `PATH` under a program's name, until it is destroyed.
class ScriptedProgram {
 public:
  ScriptedProgram(const std::string& name, std::string_view script);

  /// What its runs have appended to the file `$RECORD`.
  std::string record() const { return readFile(folder_.path() / "record"); }

 private:
  TemporaryFolder folder_;
  ScopedVariable path_;
};

/// Whether every program that this process started has ended and been collected.
bool hasNoChildren();

}  // namespace quorvo::test
