/*
 * Checks the file manager and the printing stream against a real temporary folder. The file
 * manager's calls are made where they cannot succeed, and what counts is that they return quietly
 * and leave the existing file alone.
 */
#include <gtest/gtest.h>

#include "sdk/foundation/storage/RetroactiveConformacne.h"
#include "sdk/foundation/storage/StorageFileManager.h"
#include "tests/support/common/ScopedVariable.h"
#include "tests/support/common/TemporaryFolder.h"

namespace quorvo {
namespace {

using platform::FileHandle;

TEST(SystemFileManager, ReportsNoFailure) {
  test::TemporaryFolder folder;
  auto file = folder.path() / "a file";
  test::writeFile(file, "kept");
  SystemFileManager files;

  files.createDirectoryIfNeeded(URL::fileURL(file.string()));
  // A directory cannot be made below a plain file.
  files.createDirectoryIfNeeded(URL::fileURL((file / "below").string()));
  files.removeItem(URL::fileURL((folder.path() / "missing").string()));
  // The path is that of the real folder, but the URL is no file URL. Going by the path alone would
  // delete the folder with the file in it.
  files.removeItem(*URL::parse("https://localhost" + folder.path().string()));
  EXPECT_EQ(test::readFile(file), "kept");

  test::ScopedVariable data("XDG_DATA_HOME", file), temporary("TMPDIR", folder.path());
  EXPECT_EQ(files.directoryURL(platform::SearchPathDirectory::library, false).path(), file / "quorvo");
  EXPECT_EQ(files.directoryURL(platform::SearchPathDirectory::library, true).path(), folder.path());
}

TEST(RetroactiveConformacne, PrintsToAFileHandle) {
  test::TemporaryFolder folder;
  auto file = folder.path() / "out";
  RetroactiveConformacne<Atomic<FileHandle>> stream{
      std::make_shared<Atomic<FileHandle>>(FileHandle::creating(file))};
  stream.print({"abc"});
  // The second argument goes between the items, the third replaces the newline that ended the
  // first print.
  stream.print({"é", "ü"}, "-", ".");
  EXPECT_EQ(test::readFile(file), "abc\né-ü.");
}

}  // namespace
}  // namespace quorvo
