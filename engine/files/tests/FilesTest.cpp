/*
 * Runs the Files functions against real files in a temporary folder made anew for each test.
 * Besides the results, the tests list the folder afterwards, which shows whether a write left a
 * temporary file behind. Failures are checked through the text of FileError, and links, a FIFO and
 * a device stand for the paths that must not be followed or read.
 */
#include "engine/files/Files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <future>

#include "engine/tests/TempFolder.h"

namespace EngineTests {
namespace {

namespace Files = Engine::Files;
using Engine::FileError;
using ::testing::HasSubstr;

void Put(const std::filesystem::path& file, std::string_view text) { Files::WriteText(file, text); }

// Makes the paths relative to base, so that expectations don't depend on where the temporary
// folder lies. The order is kept, so ElementsAre also checks the sorting.
std::vector<std::string> Names(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& base) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(p.lexically_relative(base).string());
  return names;
}

TEST(Files, WriteReplacesWholeAndLeavesNoTemporary) {
  TempFolder dir;
  Put(dir / "a.txt", "first");
  Put(dir / "a.txt", "second, longer");
  EXPECT_EQ(Files::ReadText(dir / "a.txt"), "second, longer");
  // Holds a zero and a 255, which a read or write that treated the content as text could cut short
  // or change.
  const std::uint8_t bytes[] = {0, 1, 2, 255};
  Files::WriteBytes(dir / "b.bin", bytes);
  EXPECT_EQ(Files::ReadBytes(dir / "b.bin"), std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
  EXPECT_THAT(Names(Files::ListFiles(dir.path()), dir.path()), ::testing::ElementsAre("a.txt", "b.bin"));
}

TEST(Files, FailedWriteKeepsTheOldFileAndNamesThePath) {
  TempFolder dir;
  Files::MakeFolder(dir / "taken");  // a folder where the file should go: the rename fails
  Put(dir / "taken/keep.txt", "old");
  try {
    Put(dir / "taken", "new");
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr((dir / "taken").string()));
  }
  EXPECT_EQ(Files::ReadText(dir / "taken/keep.txt"), "old");
  // Only the old file is listed, so the temporary file of the failed write is gone too.
  EXPECT_THAT(Names(Files::ListFiles(dir.path(), true), dir.path()), ::testing::ElementsAre("taken/keep.txt"));
  // The write does not make a missing parent folder.
  EXPECT_THROW(Put(dir / "missing/x.txt", "x"), FileError);
}

TEST(Files, ReadsOnlyRegularFilesWithinTheCap) {
  TempFolder dir;
  Put(dir / "five", "12345");
  // The cap is inclusive: five bytes pass a cap of 5 and fail a cap of 4.
  EXPECT_EQ(Files::ReadText(dir / "five", 5), "12345");
  EXPECT_THAT([&] { Files::ReadText(dir / "five", 4); }, ::testing::ThrowsMessage<FileError>(HasSubstr("larger")));
  EXPECT_THAT([&] { Files::ReadText(dir / "none"); },
              ::testing::ThrowsMessage<FileError>(HasSubstr((dir / "none").string())));
  EXPECT_THAT([&] { Files::ReadText(dir.path()); }, ::testing::ThrowsMessage<FileError>(HasSubstr("folder")));
  // A FIFO without a writer would block an ordinary open for ever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The read runs on its own thread so that the wait for it can have a time limit. The error comes
  // back as text, to be matched below.
  auto read = std::async(std::launch::async, [&] {
    try {
      Files::ReadBytes(dir / "fifo");
      return std::string("read");
    } catch (const FileError& e) {
      return std::string(e.what());
    }
  });
  ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_THAT(read.get(), HasSubstr("not a regular file"));
  // This device never reaches an end and no cap is given, so the refusal has to come from the kind
  // of file.
  EXPECT_THROW(Files::ReadText("/dev/zero"), FileError);
}

TEST(Files, CopyMoveDeleteAndFacts) {
  TempFolder dir;
  Put(dir / "a", "abc");
  Files::Copy(dir / "a", dir / "b");
  EXPECT_EQ(Files::ReadText(dir / "b"), "abc");
  Put(dir / "c", "old");
  // The target already exists with other content, so this covers replacing as well as moving.
  Files::Move(dir / "b", dir / "c");
  EXPECT_FALSE(Files::Exists(dir / "b"));
  EXPECT_EQ(Files::ReadText(dir / "c"), "abc");
  EXPECT_EQ(Files::Size(dir / "c"), 3u);
  EXPECT_THROW(Files::Size(dir.path()), FileError);
  EXPECT_THROW(Files::Copy(dir / "none", dir / "d"), FileError);
  // A copy that fails on its source must not leave an empty target.
  EXPECT_FALSE(Files::Exists(dir / "d"));

  // Takes the write right away first; otherwise the check below would pass without ClearReadOnly
  // doing anything.
  std::filesystem::permissions(dir / "c", std::filesystem::perms::owner_read);
  Files::ClearReadOnly(dir / "c");
  EXPECT_NE(std::filesystem::status(dir / "c").permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);

  EXPECT_TRUE(Files::Delete(dir / "c"));
  EXPECT_FALSE(Files::Delete(dir / "c"));
  EXPECT_TRUE(Files::IsFile(dir / "a"));
  EXPECT_FALSE(Files::IsFolder(dir / "a"));
}

TEST(Files, RecursiveDeleteAndListNeverFollowLinksOut) {
  TempFolder dir;
  Files::MakeFolder(dir / "outside");
  Put(dir / "outside/precious", "keep");
  Files::MakeFolder(dir / "tree/sub/deeper");
  Put(dir / "tree/z", "1");
  Put(dir / "tree/sub/deeper/y", "2");
  // One link leads to a folder outside the tree, the other to a file there, as the two are listed
  // differently.
  std::filesystem::create_directory_symlink(dir / "outside", dir / "tree/sub/link");
  std::filesystem::create_symlink(dir / "outside/precious", dir / "tree/filelink");

  // The link to a file counts as a file, while sub/link appears in neither list and nothing below
  // it is reached.
  EXPECT_THAT(Names(Files::ListFiles(dir / "tree", true), dir / "tree"),
              ::testing::ElementsAre("filelink", "sub/deeper/y", "z"));
  EXPECT_THAT(Names(Files::ListFolders(dir / "tree", true), dir / "tree"),
              ::testing::ElementsAre("sub", "sub/deeper"));
  EXPECT_THAT(Names(Files::ListFiles(dir / "tree"), dir / "tree"), ::testing::ElementsAre("filelink", "z"));

  EXPECT_TRUE(Files::DeleteRecursive(dir / "tree"));
  EXPECT_FALSE(Files::Exists(dir / "tree"));
  // The links went with the tree, but what they pointed to is still there.
  EXPECT_EQ(Files::ReadText(dir / "outside/precious"), "keep");
  EXPECT_FALSE(Files::DeleteRecursive(dir / "tree"));
  // A missing folder is an error for listing, not an empty list, whereas deleting it just returns
  // false.
  EXPECT_THROW(Files::ListFiles(dir / "tree"), FileError);
}

}  // namespace
}  // namespace EngineTests
