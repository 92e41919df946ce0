#pragma once

#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::test {

/// A temporary folder with the given `Info.json`, as the bundle of this process and of its later children.
/// `Bundle::main()` is settled at its first use, so make it before that.
class MainBundle : public TemporaryFolder {
 public:
  explicit MainBundle(std::string_view info) { writeFile(path() / "Info.json", info); }

 private:
  ScopedVariable variable_{"QUORVO_APP_BUNDLE", path()};
};

}  // namespace quorvo::test
