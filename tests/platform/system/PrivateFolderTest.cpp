/*
 * Checks that a PrivateFolder goes on working in the folder it opened after that folder is
 * renamed, and clears a whole tree standing where its file should go. Neither the new owner of the
 * old path nor the target of a link inside the tree may be touched.
 */
#include <gtest/gtest.h>

#include "platform/system/FileHandle.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo::platform {
namespace {

namespace fs = std::filesystem;

TEST(PrivateFolder, ReplacesAFolderInPlaceOfAFileThroughItsOwnDescriptor) {
  test::TemporaryFolder root;
  const fs::path logs = root.path() / "logs", moved = root.path() / "moved", theirs = root.path() / "theirs";
  test::writeFile(theirs / "kept", "kept");
  test::writeFile(logs / "Log.log/deep/deeper/file", "in the way");
  // Clearing the tree has to remove this link itself; following it would delete "kept", which the
  // last check looks for.
  fs::create_directory_symlink(theirs, logs / "Log.log/deep/link");
  PrivateFolder folder(logs);

  // Once the folder has moved, what now stands at its old path is someone else's.
  fs::rename(logs, moved);
  test::writeFile(logs / "Log.log/other", "other");
  for (auto content : {PrivateFolder::Content::kept, PrivateFolder::Content::fresh}) {
    FileHandle file = folder.file("Log.log", content);
    file.write("written");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(moved / "Log.log")));
    EXPECT_EQ(test::readFile(moved / "Log.log"), "written");
    fs::remove(moved / "Log.log");
    // Gives the second round an obstacle too, since the first has already cleared the planted
    // tree.
    test::writeFile(moved / "Log.log/file", "in the way");
  }
  EXPECT_EQ(test::readFile(logs / "Log.log/other"), "other");
  EXPECT_EQ(test::readFile(theirs / "kept"), "kept");
}

}  // namespace
}  // namespace quorvo::platform
