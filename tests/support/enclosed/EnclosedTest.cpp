/*
 * Runs the `enclosed` program where `unshare` fails with a chosen error, and checks what becomes
 * of the test that it wraps. Each case first puts a seccomp filter on its own thread, which the
 * child inherits, then compares the child's exit status, its message and the two lines its script
 * prints. A filter cannot be taken off again, so it stays for whatever this thread runs later.
 */
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/support/common/ChildProcess.h"

namespace quorvo::test {
namespace {

/// Has the system refuse this thread, and the programs it starts, every new namespace with `error`.
void refuseNamespaces(int error) {
  // For `unshare` the jump falls through to the refusal; for another call it skips one
  // instruction, to the allowance. The error travels in the low 16 bits of the result, hence the
  // mask.
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_unshare, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{.len = std::size(program), .filter = program};
  // Without privileges, the kernel takes a filter only from a thread that has set this.
  ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
  ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0);
}

struct Refusal {
  int error;
  int status;
  const char* said;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << strerrorname_np(refusal.error); }

class Enclosed : public testing::TestWithParam<Refusal> {};

TEST_P(Enclosed, RunsTheTestInTheSystemsJournalOnlyWhereTheSystemRefusesItANamespace) {
  const auto& [error, status, said] = GetParam();
  refuseNamespaces(error);
  ChildProcess test({QUORVO_BINARY_DIR "/enclosed", "--", "sh", "-c",
                     R"(echo "$TMPDIR"; echo "[$QUORVO_TEST_JOURNAL]"; exit 3)"},
                    ChildProcess::Errors::kept);
  auto folder = test.readLine();
  auto journal = test.readLine();
  EXPECT_EQ(test.wait(), status);
  EXPECT_EQ(test.whyItEnded(), said);
  // 3 is the script's own exit status, so any other means that the script did not end by itself.
  if (status == 127) {
    EXPECT_FALSE(folder.has_value()) << "the test ran";
    return;
  }

  // The brackets tell an empty variable from a missing line.
  EXPECT_EQ(journal, "[]");
  ASSERT_TRUE(folder);
  EXPECT_EQ(std::filesystem::path(*folder).parent_path(), std::filesystem::temp_directory_path());
  EXPECT_FALSE(std::filesystem::exists(*folder)) << "the temporary folder stayed";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Enclosed,
    testing::Values(
        Refusal{EPERM, 3,
                "enclosed: Cannot make a user namespace: Operation not permitted; the test's journal "
                "is the system's."},
        Refusal{ENOSPC, 3,
                "enclosed: Cannot make a user namespace: No space left on device; the test's journal "
                "is the system's."},
        // Not a refusal: the test does not run, and says why.
        Refusal{EEXIST, 127, "enclosed: Cannot make a user namespace: File exists"}),
    testing::PrintToStringParamName());

}  // namespace
}  // namespace quorvo::test
